#pragma once

#include <QValidator>

// Refuses typing that would make a field's text longer than a stored string
// can hold: at most limit bytes of UTF-8.
class ByteLimitValidator : public QValidator
{
    Q_OBJECT

public:
    explicit ByteLimitValidator(int limit, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

private:
    int m_limit;
};
