#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The "header" member of board and card documents: the kind word with the
// password and scrambling flags ("card:pass:enigma"), then the document's
// password, "no" when it has none.
namespace DocumentHeader {

struct Header {
    QList<QByteArray> fields; // kind word, password flag, scrambling flag
    QString password;
    bool isKind(const QByteArray &kind) const { return fields.value(0) == kind; }
    bool scrambled() const { return fields.value(2) == "enigma"; }
};

// The header's two strings; nullopt when the member is damaged. The
// password is read only when the kind word is kind.
std::optional<Header> read(const QByteArray &member, const QByteArray &kind);
// A protected document stores its own password own, as a verifier, when it
// has one ("no" for none), else the application password's verifier; an
// unprotected one stores "no".
QByteArray write(const QByteArray &kind, bool password, bool scrambled, const QString &own = QStringLiteral("no"));

} // namespace DocumentHeader
