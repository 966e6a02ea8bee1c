#pragma once

// Help display as the windows ask for it: a help context number, a page with
// an anchor, or a topic by name. The window that shows the help pages
// registers these services at start-up; without them a help request shows
// nothing.

#include <QString>

#include <functional>

class QObject;

struct THelpDiensten {
    std::function<void(int helpContext)> toonContext;
    std::function<void(QObject* eigenaar, const QString& pagina, const QString& anker)> toonPagina;
    std::function<void(const QString& onderwerp)> toonOnderwerp;
};

THelpDiensten& HelpDiensten();
void HerstelHelpDiensten();  // tests
