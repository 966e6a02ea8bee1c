#pragma once

// Year codes in screen texts: "####" the tax year, "###+" the program year,
// "###-" the year before the tax year, "###2" the year after the program
// year. "###" followed by another character is asked of the form (a return
// screen may define its own codes) and otherwise left as it is.

#include <QChar>
#include <QString>

#include <functional>

// `formCode` gives the text of a code "###c" of the form; null for a text
// that belongs to no return screen.
QString VervangJaarCodes(const QString& tekst, const std::function<QString(QChar)>& formCode);
