#pragma once

// Text written into an RTF document: the characters RTF gives a meaning
// escaped, a tab and a line break as their control words, other control
// characters left out, and characters beyond ASCII as their Windows-1252
// byte or, outside that code page, as Unicode. The RTF writer of the editor
// and the letter templates write their texts this way.

#include <QByteArray>
#include <QString>

enum class TRtfTekstVorm {
    // The text of a formatted document (the editor's): a line break is the
    // line separator, a line feed or carriage return is left out and DEL
    // passes; a no-break space is "\~", a non-breaking hyphen "\_", a character outside Windows-1252
    // "\uN?".
    Document,
    // A value filled into a template: a line feed or a carriage return not
    // followed by one breaks the line, DEL is left out; a no-break space is
    // its Windows-1252 byte, a character outside Windows-1252 "{\uc1\uN?}",
    // so that the template's own \uc setting does not count.
    Veldwaarde,
};

// The RTF form of `tekst` (ASCII only).
QByteArray RtfTekst(const QString& tekst, TRtfTekstVorm vorm);
