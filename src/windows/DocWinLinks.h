#pragma once

class DocWin;
class WindowShell;

// What ties a new document window, board or card, to the application: its
// entry in the Window menu and the check that another window shows the
// document it is about to save over.
namespace DocWinLinks {

void attach(WindowShell &shell, DocWin *window);

} // namespace DocWinLinks
