#pragma once

// Tag and escape helpers for XML written as text lines.

#include <QString>

QString OpenTagTekst(const QString& naam);   // "<naam>"
QString SluitTagTekst(const QString& naam);  // "</naam>"
QString LegeTagTekst(const QString& naam);   // "<naam />"

// Escapes every "&" (also one that looks like an entity: "&lt;" in a text is
// that text), "<" and ">"; with quotes also the apostrophe and the double quote.
QString XMLEscape(const QString& tekst, bool quotes);

// OpenTagTekst, the escaped value, SluitTagTekst.
QString ElementRegel(const QString& naam, const QString& waarde);

// Characters a Latin-1 document cannot hold as bytes (the euro sign, the
// curly quotes and the other Windows-1252 codes 128-159, and anything above
// code 255) become numeric character references such as "&#8364;".
QString Latin1Tekenverwijzingen(const QString& tekst);
