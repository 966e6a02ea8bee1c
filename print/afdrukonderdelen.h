#pragma once

// The print control of the return: everything printed about one return is
// cut into numbered print parts (0 "Persoonlijk" .. 23 "Jaarrapport"). This
// unit runs one part for one person on the output kind the caller chose
// (DrukOnderdeel), composes several parts into one job (the send report,
// part 7), merges letter templates, names the output files and makes the
// send report as a file at filing time.
//
// The content of the parts is written by the print content above this
// folder: it registers its content routines, the page header of a part and
// the letter merge in OnderdeelDiensten() at start-up. A part without a
// registered content routine prints nothing.

#include "print/afdrukjob.h"
#include "print/afdrukstaat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace onderdeel {
constexpr int Persoonlijk = 0;
constexpr int InvoerAangifte = 1;
constexpr int Notities = 2;
constexpr int Aandachtspunten = 3;
constexpr int Aangifte = 4;
constexpr int Specificaties = 5;
constexpr int AangifteEngels = 6;
constexpr int Verzendverslag = 7;
constexpr int Rapport = 8;
constexpr int Aanslagen = 9;
constexpr int AanslagenEngels = 10;
constexpr int AanslagenDuits = 11;
constexpr int Aanbiedingsbrief = 12;
constexpr int EigenTekst = 13;
constexpr int Vermogensvergelijking = 14;
constexpr int Middeling = 15;
constexpr int Investeringen = 16;
constexpr int Desinvesteringen = 17;
constexpr int Indicatie = 18;
constexpr int JaarstukkenBijAangifte = 19;
constexpr int InvoerJaarstukken = 20;
constexpr int BtwBerekening = 21;
constexpr int Jaarstukken = 22;
constexpr int Jaarrapport = 23;
constexpr int Aantal = 24;  // parts 0..23; 24..26 are numbers without a part here

// Calculation inputs read by the dispatch.
constexpr int InvoerDesinvesteringsbijtelling = 6238;
constexpr int InvoerInvesteringsaftrek = 6247;
constexpr int InvoerAanbiedingsbriefNummer = 6542;
}  // namespace onderdeel

// A set of part numbers (bit n is part n).
using TOnderdeelSet = uint32_t;
constexpr bool InSet(TOnderdeelSet set, int onderdeel) { return onderdeel >= 0 && onderdeel < 32 && (set >> onderdeel) & 1u; }

// The process-wide state of the print control; reset for tests.
struct TOnderdeelStaat {
    // The parts a print dialog chose: index 0 the declarant, 1 the partner.
    std::array<TOnderdeelSet, 2> GekozenOnderdelen{0, 0};
    // The lowest person and part of the last selection of the print dialog.
    int GekozenPersoon = 0;
    int GekozenOnderdeel = 0;
    int AfdrukOnderdeel = 0;
    int AfdrukPersoon = 0;
    // While set, letter parts merge into TijdelijkRtfBestand.
    bool BriefNaarTijdelijk = false;
    // The private temporary letter file of this process (empty when none).
    QString TijdelijkRtfBestand;
    // The letters merged into the temporary letters folder for the editor
    // since the caller last emptied the list.
    QStringList TijdelijkeBrieven;
    // True while the next part of a composed job is its first.
    bool EersteOnderdeel = false;
    // Folders of the part files, the letter templates and the send reports,
    // and the name of the open return (when no service gives it); the main
    // window fills them.
    QString TekstenMap;
    QString BrievenMap;
    QString VerzendverslagMap;
    QString HuidigBestand;
};
TOnderdeelStaat& OnderdeelStaat();
// Deletes the temporary letter file and returns to the start state.
void HerstelOnderdeelStaat();

// What the print content and the annual accounts give the print control.
struct TOnderdeelDiensten {
    // The content routine of each part, writing into the running job for
    // OnderdeelStaat().AfdrukPersoon. Part 6 prints the content of part 4.
    std::array<TInhoudRoutine, onderdeel::Aantal> inhoud;
    // The name of the open return; without it OnderdeelStaat().HuidigBestand.
    std::function<QString()> huidigBestand;
    // Builds the page header of a part for a person (after the print
    // control has chosen the margins and computed the print settings).
    std::function<void(int onderdeel, int persoon)> paginaKop;
    // The English switch of the print content.
    std::function<void()> zetEngelsAan;
    std::function<void()> zetEngelsUit;
    // Whether the return holds notes (part 2).
    std::function<bool()> heeftNotities;
    // A calculation input of a person (6001..6800).
    std::function<int32_t(int persoon, int invoer)> invoer;
    // Merges a letter template for a person into an RTF file; 0 when done,
    // otherwise an error code of BriefFout.
    std::function<int(const QString& sjabloon, int persoon, const QString& uitvoer)> voegBriefSamen;
    // Converts an RTF file into a PDF file; raises on failure.
    std::function<void(const QString& rtf, const QString& pdf)> rtfNaarPdf;
    // Makes enterprise `index` of the enterprise list current, loading its
    // annual accounts. Default: only the current index changes.
    std::function<void(int index)> wisselOnderneming;
    // The annual-accounts file of the current enterprise.
    std::function<QString()> jaarstukBestandsnaam;
    // The configured report title of the annual accounts ("Rapport
    // jaarrekening 2021" by default).
    std::function<QString()> rapportTitel;
};
TOnderdeelDiensten& OnderdeelDiensten();
void HerstelOnderdeelDiensten();

// The name of the open return: the service's, otherwise OnderdeelStaat().HuidigBestand.
QString OpenAangifteNaam();

// The title of documents outside a part, and of the preview pages without
// their own title.
QString ProgrammaAfdrukTitel();

// ".txt" for the text kinds, ".rtf", ".pdf"; empty for the screen and the printer.
QString UitvoerExtensie(TUitvoerSoort soort);
QString UitvoerExtensie();
// base + " 2021 " + name (+ " partner"), keeping only blanks and the
// printable ASCII characters that a file name may hold; trimmed.
QString MaakAfdrukNaam(bool partner, const QString& basis, const QString& naam);
QString OnderdeelTitel(int persoon, int onderdeel);
QString OnderdeelBestandsnaam(int persoon, int onderdeel);
// The merged letter's file name, with the extension of the print output
// (or of the output kind given).
QString BriefBestandsnaam(int persoon, const QString& sjabloon);
QString BriefBestandsnaam(int persoon, const QString& sjabloon, TUitvoerSoort soort);
// The template of a letter part (12 the covering letter by the return's
// letter number, 13 the return's own text).
QString BriefSjabloon(int persoon, int onderdeel);
// The file a part is written to on a file output: a letter part's file is
// named after its template, any other part's after the part.
QString OnderdeelUitvoerBestand(int persoon, int onderdeel);
// The return's own-text file: TekstenMap / the return's name + " Eigen tekst.rtf".
QString EigenTekstBestand();

// Chooses a part for a person (0 or 1; another person raises ERangeError)
// before its job: AfdrukPersoon and AfdrukOnderdeel, the person's period of
// the tax year, whether the part prints a page header (parts 4-11, 14-17,
// 19, 21-23, 25 and 26, which also keep the print settings' top and bottom
// margins), the print settings computed, and the part's page header.
void ZetAfdrukOnderdeel(int onderdeel, int persoon);

// Prints one part for one person (0 declarant, 1 partner) on the current
// output kind. An error of the part reaches the caller; the printer
// orientation and the job title are restored in every case. False when the
// part's job did not run because its output could not be opened (the user
// was told why); a part with nothing to print counts as done.
bool DrukOnderdeel(int persoon, int onderdeel);

// Letters (parts 12 and 13). Errors raise EInOutError with the text of
// BriefFout.
void DrukBrief(int persoon, const QString& sjabloon);
[[noreturn]] void BriefFout(int code, const QString& invoer, const QString& uitvoer);
QString BriefFoutTekst(int code, const QString& invoer, const QString& uitvoer);
// Merges a template for a person into a letter file for the editor: in the
// texts folder (an existing file is replaced only after "Overschrijven ?";
// declined, the answer is empty) or, `naarTijdelijk`, in the writer's
// folder "tijdelijke bestanden" of the texts folder (the user's temporary
// folder when that is not usable), always as an RTF file. Answers the
// letter file.
QString MaakEditorBrief(int persoon, const QString& sjabloon, bool naarTijdelijk);
// Every template of the list merged for the person and added to the RTF
// writer as an editor document titled with the letter's name.
void VoegBrievenToe(int persoon, const QStringList& sjablonen, bool naarTijdelijk);
// Creates (when missing) and deletes the private temporary letter file.
void ZetTijdelijkRtfBestand();
void VerwijderTijdelijkRtf();

// Composed jobs.
void VolgendOnderdeel();
void SchrijfOnderdeel(int onderdeel);
void SchrijfJaarstukOnderdeel(int onderdeel);
void SchrijfVerzendverslag();
void DrukVerzendverslag(int persoon);

// The send report at filing: writes the report of a person into `stroom`
// and sets `bestandsnaam`; unless only the stream is wanted, the file is
// also left in the send-report folder. Errors raise ETavFout.
void MaakAfdrukBestandsnaam(int persoon, QByteArray& stroom, QString& bestandsnaam, bool alleenStroom);

// The preview of the chosen parts: every part of GekozenOnderdelen, the
// declarant's first, into the preview lists (the screen output).
void VulOnderdeelPaginas();
