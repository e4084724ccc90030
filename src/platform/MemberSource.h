#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <functional>

// A member of a document whose bytes are made while they are written into
// their place in it, so that they never lie whole in memory of their own:
// size bytes, which write hands to put piece after piece, in order. put
// returns false once the write has failed; write then stops and returns
// false.
struct MemberSource
{
    using Put = std::function<bool(QByteArrayView piece)>;

    qint64 size = 0;
    std::function<bool(const Put &put)> write;
};
