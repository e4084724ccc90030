#pragma once

// Gives the card-base gathering of the board documents its reader of card
// documents: every card document is read without a window.
namespace CardBaseReader {

void install();

} // namespace CardBaseReader
