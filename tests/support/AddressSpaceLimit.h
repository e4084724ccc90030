#pragma once

#include <sys/resource.h>

// While it lives, the process may take only a little more address space
// than it holds already: an allocation beyond that fails, as on a small
// machine or under a limit the user set.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t headroom);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    rlimit m_previous {};
};
