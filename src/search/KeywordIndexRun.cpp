/*
 * Builds the keyword index into the preference file while a walk progress shows. The progress's
 * step() serves as the build's cancel test, and HoldingUi's messages are shown only after the
 * progress closes.
 */
#include "search/KeywordIndexRun.h"

#include "platform/HoldingUi.h"
#include "platform/WalkProgress.h"
#include "search/KeywordIndexFile.h"

KeywordIndexBuilder::Outcome KeywordIndexRun::run(QWidget *window)
{
    KeywordIndexBuilder builder;
    HoldingUi held;
    KeywordIndexBuilder::Outcome outcome;
    {
        WalkProgress progress(window);
        progress.setLabel(QStringLiteral("キーワードのインデックスを作成しています…"));
        outcome = builder.make(KeywordIndexFile::path(), window, [&progress] { return progress.step(); });
    }
    held.showHeld();
    return outcome;
}
