#pragma once

#include "card/CardPage.h"
#include "platform/KeptArray.h"

// The array of a card document's pages, kept when the document closes and
// handed to the next load, whatever its size.
using KeptCardPages = KeptArray<CardPage>;
