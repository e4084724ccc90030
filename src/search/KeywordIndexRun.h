#pragma once

#include "search/KeywordIndexBuilder.h"

class QWidget;

// A keyword index build of the documents folder into the preference
// folder's file, under the modal walk progress with Cancel. What the build
// has to tell the user waits until the progress has closed.
class KeywordIndexRun
{
public:
    static KeywordIndexBuilder::Outcome run(QWidget *window);
};
