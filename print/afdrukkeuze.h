#pragma once

// What the print dialog "Afdrukken" does with the parts the user ticked:
// the selection and its remembered text, printing, the files per part and
// the editor documents. The dialog itself (afdrukdialog.h) shows the boxes
// and calls these routines.

#include "print/afdrukonderdelen.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The dialog offers parts 0..18 for the declarant and the partner.
constexpr int kKeuzeOnderdelen = 19;

struct TAfdrukVakjes {
    using TRij = std::array<bool, kKeuzeOnderdelen>;
    // The partner's boxes of parts 0-3 and 14 are not shown.
    TAfdrukVakjes();
    std::array<TRij, 2> Getoond{}, Ingeschakeld{}, Aangevinkt{};
    // A box that counts: shown, enabled and ticked.
    bool Telt(int persoon, int onderdeel) const;
    void WisVinkjes();
};

// The remembered selection: for every ticked box a capital letter (A for
// part 0 .. S for part 18) and the digit of the person, in part order, the
// declarant first.
QString SelectieTekst(const TAfdrukVakjes& vakjes);
// Ticks each shown box whose pair the text holds.
void LeesSelectieTekst(TAfdrukVakjes& vakjes, const QString& tekst);

// Rebuilds GekozenOnderdelen from the boxes that count, and GekozenPersoon /
// GekozenOnderdeel; with nothing ticked the message "Geen onderdelen voor "
// + verb + " gemarkeerd." and false.
bool SelecteerOnderdelen(const TAfdrukVakjes& vakjes, const QString& werkwoord);

// Where editor documents go: the RTF editor registers itself; without it a
// print copy (kind 2) is printed directly and other kinds are handed to the
// word processor the desktop associates with RTF files.
struct TEditorDiensten {
    // kind 0 edit, 2 print, 3 read-only view
    std::function<void(int soort)> openEditor;
    // Shows a PDF file in the program's PDF viewer under the title; returns
    // when the viewer is closed.
    std::function<void(const QString& pdf, const QString& titel)> toonPdf;
};
TEditorDiensten& EditorDiensten();
void OpenEditor(int soort);
// Shows the writer's letters on screen as the print puts them on paper:
// each rendered to a temporary PDF, shown in the PDF viewer, then removed.
// Without a viewer the letters open read-only in the editor.
void ToonBrievenAlsAfdruk();
// Removes the temporary PDFs of that preview that the program made for this
// user and a viewer that ended abnormally left behind (at the next preview
// and at start-up); other files in the temporary folder stay.
void RuimOudeVoorbeeldenOp();

// One editor document holding the part (the partner only parts 4-26); an
// error is shown and the document dropped.
void MaakEditorDocument(int persoon, int onderdeel);
// The editor documents of the sets, in RTF, replacing the writer's documents.
void MaakEditorDocumenten(const std::array<TOnderdeelSet, 2>& sets);

// Print: every ticked part on the printer (print method 1, "Via
// tekstverwerker", prints all of them through the editor instead), the
// letters (parts 12 and 13) through the editor. A part that raises stops the
// loop with a reported error. `afdrukKlaar` turns true before the last part.
// Answers false when nothing was ticked.
bool DrukVakjesAf(const TAfdrukVakjes& vakjes, int afdrukMethode, bool& afdrukKlaar);

// The file actions: one file per ticked part, RTF or PDF (text files in
// plain mode). Answers the names (without folder) of the files made; an error
// stops the loop with "Fout bij het maken van het <kind>-bestand <name>".
QStringList MaakOnderdeelBestanden(const TAfdrukVakjes& vakjes, bool pdf);
// The lines the dialog shows after the file actions.
QStringList BestandenOverzicht(const QStringList& bestanden);

// The preview of the ticked parts (after SelecteerOnderdelen): with a letter
// ticked only the letters are shown, read-only in the editor, and the answer
// is false; otherwise the preview lists are set up for the preview window
// and the answer is true.
bool BereidVoorbeeldVoor(int afdrukMethode);

// What the main window gives the print dialog; an action whose service is
// not registered is not offered.
struct TAfdrukDialoogDiensten {
    std::function<bool()> rondInvoerAf;            // commits pending input; false when refused
    std::function<int()> afdrukMethode;            // 0 normal, 1 via the word processor, 2 plain text
    std::function<int()> huidigePersoon;
    std::function<void(int persoon)> zetHuidigePersoon;
    std::function<QString()> selectie;             // the remembered selection text
    std::function<void(const QString&)> zetSelectie;
    std::function<QString()> standaardPlaats;      // "PlaatsOndertekening" of "Bswkvk9661"
    std::function<void(const QString&)> zetStandaardPlaats;  // empty deletes the key
    std::function<QString(int& taakCode)> huidigeTaak;
    std::function<bool()> heeftJaarstukken;
    std::function<void()> printerInstellingen;
    std::function<void()> afdrukInstellingen;
    std::function<void()> jaarstukken;
    std::function<void()> verzendverslag;
    std::function<void()> tekstverwerker;
    std::function<void()> help;
};
TAfdrukDialoogDiensten& AfdrukDialoogDiensten();
