/*
 * Turns the boxes ticked in the print dialog into printed parts, files or editor documents.
 * SelecteerOnderdelen packs the counting boxes into the bit sets GekozenOnderdelen of the shared
 * OnderdeelStaat; DrukVakjesAf calls it itself, BereidVoorbeeldVoor expects it done, and
 * MaakOnderdeelBestanden reads the boxes directly. Letters take a route of their own:
 * MaakEditorDocumenten puts them in the shared RTF writer, from which OpenEditor or
 * ToonBrievenAlsAfdruk takes them. The output kind in AfdrukStaat must be set before a part is
 * printed or its file name is asked.
 */
#include "print/afdrukkeuze.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

// The start of the name of a letter preview in the temporary folder.
const QString kVoorbeeldNaam = QStringLiteral("ib2021-voorbeeld-");

// Masking a set with this keeps the letters alone; for parts 12 and 13 it is 0x3000.
constexpr TOnderdeelSet kBrieven = (1u << onderdeel::Aanbiedingsbrief) | (1u << onderdeel::EigenTekst);

QString Melding(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TAfdrukVakjes::TAfdrukVakjes()
{
    for (auto& rij : Getoond) rij.fill(true);
    for (auto& rij : Ingeschakeld) rij.fill(true);
    for (int n = 0; n <= 3; ++n) Getoond[1][static_cast<size_t>(n)] = false;
    // DrukPartAf prints this part for the declarant whichever person is asked, so a partner box
    // would print the same thing again.
    Getoond[1][onderdeel::Vermogensvergelijking] = false;
}

// The indexes are not checked: persoon must be 0 or 1 and onderdeel 0 to 18, or the read falls
// outside the arrays.
bool TAfdrukVakjes::Telt(int persoon, int onderdeel) const
{
    const auto p = static_cast<size_t>(persoon), o = static_cast<size_t>(onderdeel);
    return Getoond[p][o] && Ingeschakeld[p][o] && Aangevinkt[p][o];
}

void TAfdrukVakjes::WisVinkjes()
{
    for (auto& rij : Aangevinkt) rij.fill(false);
}

// Looks at the tick alone and not at Telt, so a ticked box that is disabled at the moment is
// remembered too. Part 4 for both persons and part 6 for the partner give E0E1G1.
QString SelectieTekst(const TAfdrukVakjes& vakjes)
{
    QString tekst;
    for (int o = 0; o < kKeuzeOnderdelen; ++o)
        for (int p = 0; p < 2; ++p)
            if (vakjes.Aangevinkt[static_cast<size_t>(p)][static_cast<size_t>(o)])
                tekst += QChar(u'A' + o) + QString::number(p);
    return tekst;
}

// Overwrites every tick: a pair missing from the text ends up unticked. A disabled box can get its
// tick back, but Telt still leaves it out.
void LeesSelectieTekst(TAfdrukVakjes& vakjes, const QString& tekst)
{
    for (int o = 0; o < kKeuzeOnderdelen; ++o)
        for (int p = 0; p < 2; ++p) {
            const auto pi = static_cast<size_t>(p), oi = static_cast<size_t>(o);
            // Letters and digits alternate in the text, so a search for E1 cannot match across two
            // neighbouring pairs.
            vakjes.Aangevinkt[pi][oi] = vakjes.Getoond[pi][oi] && tekst.contains(QChar(u'A' + o) + QString::number(p));
        }
}

bool SelecteerOnderdelen(const TAfdrukVakjes& vakjes, const QString& werkwoord)
{
    TOnderdeelStaat& o = OnderdeelStaat();
    o.GekozenOnderdelen = {0, 0};
    bool gevonden = false;
    // Counting down makes the last assignment the first part in print order. With declarant part 7
    // and partner part 5, person 0 and part 7 remain.
    for (int p = 1; p >= 0; --p)
        for (int n = kKeuzeOnderdelen - 1; n >= 0; --n)
            if (vakjes.Telt(p, n)) {
                o.GekozenOnderdelen[static_cast<size_t>(p)] |= 1u << n;
                o.GekozenPersoon = p;
                o.GekozenOnderdeel = n;
                gevonden = true;
            }
    if (!gevonden)
        ToonMelding(QStringLiteral("Geen onderdelen voor ") + werkwoord + QStringLiteral(" gemarkeerd."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    return gevonden;
}

TEditorDiensten& EditorDiensten()
{
    static TEditorDiensten diensten;
    return diensten;
}

void OpenEditor(int soort)
{
    if (EditorDiensten().openEditor) {
        EditorDiensten().openEditor(soort);
        return;
    }
    TWinRtf& w = WinRtf();
    if (!w.HeeftDocumenten()) return;
    if (soort != 2) {
        w.OpenInTekstverwerker(soort);
        return;
    }
    // Each letter on its own: one that cannot be printed is named and the others still print.
    for (const auto& d : w.Documenten()) {
        try {
            DrukRtfStreamAf(RtfRegelsNaarBytes(d->Regels), d->Titel);
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout bij afdrukken ") + d->Titel + QStringLiteral(":\r\n") + FoutTekst(e));
        }
    }
}

void RuimOudeVoorbeeldenOp()
{
    // Only the previews this program made, by the name only it gives them:
    // the user's own files in the temporary folder stay. Older than a minute:
    // a newer one may be on its way to the viewer of another copy of the
    // program (a viewer holds its file open, so that a file it shows may go).
    const QDateTime grens = QDateTime::currentDateTimeUtc().addSecs(-60);
    // The six question marks match the characters QTemporaryFile puts in place of XXXXXX in
    // ToonBrievenAlsAfdruk; change both patterns together.
    const QFileInfoList bestanden = QDir(QDir::tempPath())
                                        .entryInfoList({kVoorbeeldNaam + QStringLiteral("??????.pdf")},
                                                       QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : bestanden)
        if (f.ownerId() == ::getuid() && f.lastModified().toUTC() < grens) QFile::remove(f.filePath());
}

void ToonBrievenAlsAfdruk()
{
    TWinRtf& w = WinRtf();
    if (!w.HeeftDocumenten()) return;
    RuimOudeVoorbeeldenOp();
    if (!EditorDiensten().toonPdf) {
        OpenEditor(3);
        return;
    }
    for (const auto& d : w.Documenten()) {
        // A file of this process alone in the user's own temporary folder
        // (a texts folder may be shared); it goes when it has been shown.
        QTemporaryFile bestand(QDir(QDir::tempPath()).filePath(kVoorbeeldNaam + QStringLiteral("XXXXXX.pdf")));
        try {
            QByteArray pdf;
            if (!Rtf2Pdf(d->Regels, pdf, 0, d->Titel)) continue;
            // A write can be short or merely buffered. Comparing the size and flushing brings a
            // full disk to light before the viewer opens the file.
            if (!bestand.open() || bestand.write(pdf) != pdf.size() || !bestand.flush())
                throw ETavFout(bestand.errorString());
            // Closing leaves the file on disk; it is removed when bestand goes out of scope, after
            // the viewer has returned.
            bestand.close();
            EditorDiensten().toonPdf(bestand.fileName(), d->Titel);
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout bij het tonen van ") + d->Titel + QStringLiteral(":\r\n") + FoutTekst(e));
        }
    }
}

// Relies on what MaakEditorDocumenten sets up: Rtf as output kind, which gives naam its extension,
// and BriefNaarTijdelijk, which makes DrukBrief leave a letter in the temporary file.
void MaakEditorDocument(int persoon, int onderdeel)
{
    if (persoon == pr::Partner && onderdeel < 4) return;
    const QString naam = OnderdeelBestandsnaam(persoon, onderdeel);
    TRTFDocInfo& doc = WinRtf().NieuwDocument(QFileInfo(naam).completeBaseName());
    try {
        DrukOnderdeel(persoon, onderdeel);
        // A letter is merged into a file, so its text is fetched from there. The next letter
        // reuses that file, hence the load right away.
        if (onderdeel == onderdeel::Aanbiedingsbrief || onderdeel == onderdeel::EigenTekst)
            doc.LaadBestand(OnderdeelStaat().TijdelijkRtfBestand);
        doc.Bestandsnaam = naam;
        doc.NietOpgeslagen = true;
    } catch (const std::exception& e) {
        ToonMelding(Melding(e), TMsgDlgType::mtError, mb::OK, 0);
        WinRtf().VerwijderDocument(&doc);
    }
}

void MaakEditorDocumenten(const std::array<TOnderdeelSet, 2>& sets)
{
    TOnderdeelStaat& o = OnderdeelStaat();
    // Also runs when something below raises; otherwise a later DrukBrief would still write to the
    // temporary file instead of the texts folder.
    struct Opruimen {
        ~Opruimen()
        {
            OnderdeelStaat().BriefNaarTijdelijk = false;
            VerwijderTijdelijkRtf();
        }
    } opruimen;
    o.BriefNaarTijdelijk = true;
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    ZetTijdelijkRtfBestand();
    WinRtf().WisDocumenten();
    WinRtf().SetNaarBestand(false);
    // Runs past the dialog's last part, 18, because the bit sets can hold higher part numbers too.
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n <= 24; ++n)
            if (InSet(sets[static_cast<size_t>(p)], n)) MaakEditorDocument(p, n);
}

// Works in two rounds: the printer takes the other parts, then the sets are cut down to the
// letters for the editor. Method 1 skips the first round, so its sets reach the editor whole.
bool DrukVakjesAf(const TAfdrukVakjes& vakjes, int afdrukMethode, bool& afdrukKlaar)
{
    if (!SelecteerOnderdelen(vakjes, QStringLiteral("afdrukken"))) return false;
    TOnderdeelStaat& o = OnderdeelStaat();
    TAfdrukStaat& s = AfdrukStaat();
    if (afdrukMethode != 1) {
        s.UitvoerSoort = TUitvoerSoort::Printer;
        s.EenvoudigAfdrukken = afdrukMethode == 2;
        // The partner comes last, so his set is searched if it holds something. Declarant parts 4
        // and 12 with no partner parts give person 0, part 12.
        const int laatstePersoon = o.GekozenOnderdelen[1] != 0 ? 1 : 0;
        int laatste = 0;
        for (int n = 0; n < kKeuzeOnderdelen; ++n)
            if (InSet(o.GekozenOnderdelen[static_cast<size_t>(laatstePersoon)], n)) laatste = n;
        afdrukKlaar = false;
        int persoon = 0, onderdeel = 0;
        try {
            for (persoon = 0; persoon < 2; ++persoon)
                for (onderdeel = 0; onderdeel < kKeuzeOnderdelen; ++onderdeel) {
                    // Tested before letters are skipped: with parts 4 and 12 the flag turns true
                    // at 12, although that letter does not go to the printer.
                    if (persoon == laatstePersoon && onderdeel == laatste) afdrukKlaar = true;
                    if (!InSet(o.GekozenOnderdelen[static_cast<size_t>(persoon)], onderdeel) ||
                        (kBrieven >> onderdeel & 1u))
                        continue;
                    DrukOnderdeel(persoon, onderdeel);
                    // Stopped by the user: the rest and the letters stay undone.
                    if (s.AfdrukAfgebroken) return true;
                }
        } catch (const std::exception& e) {
            afdrukKlaar = true;
            BreekAfdrukAf();
            if (s.Meldingen.afdrukBeeindigd) s.Meldingen.afdrukBeeindigd();
            // Reported, not dropped: the user must know the print is
            // incomplete. A printer error was shown by the job already.
            if (!dynamic_cast<const EPrinter*>(&e))
                FoutMelding(QStringLiteral("Fout in afdrukken ") + AfdrukOnderdeelNaam(onderdeel, false) +
                            (persoon == pr::Partner ? QStringLiteral(" partner") : QString()) + QStringLiteral(": ") +
                            Melding(e));
        }
        // Also reached after an error above, so the letters still go to the editor.
        for (TOnderdeelSet& set : o.GekozenOnderdelen) set &= kBrieven;
    }
    if (o.GekozenOnderdelen[0] != 0 || o.GekozenOnderdelen[1] != 0) {
        MaakEditorDocumenten(o.GekozenOnderdelen);
        OpenEditor(2);
    }
    return true;
}

bool BereidVoorbeeldVoor(int afdrukMethode)
{
    TOnderdeelStaat& o = OnderdeelStaat();
    // One letter of either person is enough for this route; the other parts are masked out.
    if ((o.GekozenOnderdelen[0] | o.GekozenOnderdelen[1]) & kBrieven) {
        MaakEditorDocumenten({o.GekozenOnderdelen[0] & kBrieven, o.GekozenOnderdelen[1] & kBrieven});
        ToonBrievenAlsAfdruk();
        return false;
    }
    TAfdrukStaat& s = AfdrukStaat();
    s.VoorbeeldInLijst = true;
    s.VoorbeeldOpnieuw = true;
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.EenvoudigAfdrukken = afdrukMethode == 2;
    return true;
}

QStringList MaakOnderdeelBestanden(const TAfdrukVakjes& vakjes, bool pdf)
{
    TAfdrukStaat& s = AfdrukStaat();
    QString soortWoord;
    // Plain mode wins over the pdf argument. The kind is settled before the loop because
    // OnderdeelUitvoerBestand takes the extension from it.
    if (s.EenvoudigAfdrukken) {
        s.UitvoerSoort = TUitvoerSoort::Tekst;
        soortWoord = QStringLiteral("tekst");
    } else if (pdf) {
        // PDF files are written directly: no printer driver to check.
        s.UitvoerSoort = TUitvoerSoort::Pdf;
        soortWoord = QStringLiteral("pdf");
    } else {
        s.UitvoerSoort = TUitvoerSoort::Rtf;
        WinRtf().SetNaarBestand(true);
        soortWoord = QStringLiteral("rtf");
    }
    QStringList gemaakt;
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < kKeuzeOnderdelen; ++n) {
            if (!vakjes.Telt(p, n)) continue;
            const QString naam = OnderdeelUitvoerBestand(p, n);
            try {
                DrukOnderdeel(p, n);
            } catch (const std::exception& e) {
                ToonMelding(QStringLiteral("Fout bij het maken van het ") + soortWoord + QStringLiteral("-bestand ") + naam +
                                QStringLiteral("\r\n") + Melding(e),
                            TMsgDlgType::mtError, mb::OK, 0);
                return gemaakt;
            }
            // A part can end without an error and without a file, for example after a No to a
            // question, so the disk decides.
            if (QFileInfo::exists(naam)) gemaakt.append(QFileInfo(naam).fileName());
        }
    return gemaakt;
}

QStringList BestandenOverzicht(const QStringList& bestanden)
{
    // Two names give four lines: both names, an empty line and the folder. Without files the
    // folder line is left out too.
    if (bestanden.isEmpty()) return {};
    QStringList regels = bestanden;
    regels << QString() << QStringLiteral("Opslaggebied tekstbestanden: ") + OnderdeelStaat().TekstenMap;
    return regels;
}

TAfdrukDialoogDiensten& AfdrukDialoogDiensten()
{
    static TAfdrukDialoogDiensten diensten;
    return diensten;
}
