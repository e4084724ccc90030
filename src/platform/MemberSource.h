#pragma once

#include <QByteArray>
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
    using Write = std::function<bool(const Put &put)>;

    qint64 size = 0;
    Write write;

    // The source of what write makes, its size counted by making it once:
    // the same steps give the same bytes, and no array of the whole member
    // is ever touched.
    static MemberSource counted(Write write)
    {
        qint64 size = 0;
        write([&size](QByteArrayView piece) {
            size += piece.size();
            return true;
        });
        return {size, std::move(write)};
    }

    // The member made whole, in an array of its size.
    QByteArray whole() const
    {
        QByteArray member;
        member.reserve(size);
        write([&member](QByteArrayView piece) {
            member += piece;
            return true;
        });
        return member;
    }
};
