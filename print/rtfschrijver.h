#pragma once

// Writing a text document back as RTF: the subset the program reads itself
// (fonts, sizes, bold, italic, underline, strike-out, super- and subscript,
// shading, alignment, tab stops, page breaks, pictures, footnotes, the page
// headers and footers with their page numbers and the page set-up). Used by
// the editor window to save what was edited.

#include "print/rtfweergave.h"

#include <QByteArray>
#include <QStringList>

// The RTF text of the document, one paragraph a line, shading written as
// "\cb" (the editor documents' form).
QStringList SchrijfRtf(const TRtfDocument& document);
// The same for edited text and header with the page set-up, the footers,
// the other headers and the footnotes of `pagina`.
QStringList SchrijfRtf(const QTextDocument& tekst, const QTextDocument* kop, const TRtfDocument& pagina);

class QTextCursor;

// What of a document read from RTF (`rtf`, read as `gelezen`) the editor
// cannot keep, by name: what the drawing leaves out, or else, when the text
// holds formatting the editor does not write back, that formatting in
// general. Empty when the editor keeps all of it.
QStringList NietBewaardInEditor(const QByteArray& rtf, const TRtfDocument& gelezen);

// The selection of a letter as a document of its own, for the clipboard:
// its text with the pictures' bytes and the notes of `bron` its marks point
// to (written with SchrijfRtf, read back with LeesRtf).
TRtfDocument RtfVanSelectie(const QTextCursor& selectie, const TRtfDocument& bron);

// Inserts the text of a document read from RTF (a file, the clipboard) at
// the cursor of a letter whose page set-up and notes are `doel`: each
// picture comes with its own bytes under a name of its own in the letter,
// each footnote's note is added to the letter's notes and its mark points
// to it; a mark without a note is left out. The letter's marks then show
// their numbers in the order they stand.
void VoegRtfIn(QTextCursor& cursor, TRtfDocument& doel, TRtfDocument& bron);
