#pragma once

#include <QList>
#include <QString>

#include <optional>

// The diary wizard's questions from the data file "wizd": pair-coded
// Shift-JIS texts, first the header "wizd" and the number of questions, then
// for each question its text and the number of its choices, and for each
// choice its label and the sentence it adds to the day's text.
class DaysWizardFile
{
public:
    struct Choice {
        QString disp; // the label in the pop-up
        QString ans;  // the answer sentence
    };
    struct Question {
        QString quest;
        QList<Choice> choices;
    };

    // The questions of the file at path, or nullopt when the file is missing,
    // unreadable or does not begin with the header "wizd". The counts are
    // trusted only as far as the file goes: a file cut short gives the
    // questions it holds completely.
    static std::optional<QList<Question>> read(const QString &path);
};
