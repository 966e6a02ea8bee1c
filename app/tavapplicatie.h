#pragma once

// The program's application object. Every key, click, menu entry and timer
// reaches the program through one event dispatch; an exception that a user
// action raises is caught there, at the action's boundary, and reported
// through the error routine (log, error record, dialog). The program then
// goes on: no action ends it.

#include <QApplication>

class TTavApplicatie : public QApplication {
public:
    TTavApplicatie(int& argc, char** argv);

    bool notify(QObject* ontvanger, QEvent* e) override;

    // Sets the program's name and version on the application (main and the
    // process tests build the program the same way).
    static void ZetProgrammaGegevens();
    // Installs Qt's own Dutch translation once; false when it is not installed.
    static bool LaadNederlandseQtVertaling();
};
