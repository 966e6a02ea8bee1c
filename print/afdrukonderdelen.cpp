/*
 * Prints one part of the return to the output chosen in AfdrukStaat, and composes letters and the
 * send report. DrukOnderdeel is the entry for a part: it sets title, file name and orientation,
 * after which DrukPartAf picks a print job, a letter or the report. The content comes from
 * routines registered in OnderdeelDiensten; they take no arguments, so person and part travel
 * through the shared OnderdeelStaat, which ZetAfdrukOnderdeel fills before DrukAf runs. In the
 * send report SchrijfOnderdeel writes several parts within one job. DrukBrief may go through a
 * temporary RTF file, which VerwijderTijdelijkRtf removes.
 */
#include "print/afdrukonderdelen.h"

#include "foundation/belastingjaar.h"
#include "foundation/bestanden.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/logfile.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

TOnderdeelStaat& Staat()
{
    static TOnderdeelStaat staat;
    return staat;
}

TOnderdeelDiensten& Diensten()
{
    static TOnderdeelDiensten diensten;
    return diensten;
}

QString Jaar() { return Belastingjaar().JaarTekst; }

// Return answer k (1..50) of the open return.
QString AangifteAntwoord(int k) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord - 1 + k); }

// Without a registered service the answer is 0, which reads as no deduction and as letter number
// 0.
int32_t Invoer(int persoon, int nummer) { return Diensten().invoer ? Diensten().invoer(persoon, nummer) : 0; }

// Returns a reference, so the empty routine for an unknown part number has to be static. The
// English return shares the slot of the Dutch one; the language comes from TEngelseInhoud.
const TInhoudRoutine& Inhoud(int onderdeel)
{
    static const TInhoudRoutine geen;
    if (onderdeel == onderdeel::AangifteEngels) onderdeel = onderdeel::Aangifte;
    if (onderdeel < 0 || onderdeel >= onderdeel::Aantal) return geen;
    return Diensten().inhoud[static_cast<std::size_t>(onderdeel)];
}

// The English switch of the print content for as long as it lives: the
// Dutch mode comes back on every exit, also when the part raises, so that
// the next Dutch print keeps its labels and notation.
class TEngelseInhoud {
public:
    TEngelseInhoud()
    {
        if (Diensten().zetEngelsAan) Diensten().zetEngelsAan();
    }
    ~TEngelseInhoud()
    {
        if (Diensten().zetEngelsUit) Diensten().zetEngelsUit();
    }
    TEngelseInhoud(const TEngelseInhoud&) = delete;
    TEngelseInhoud& operator=(const TEngelseInhoud&) = delete;
};

// Runs content with the English switch of the print content around it.
void InhoudInHetEngels(const TInhoudRoutine& inhoud)
{
    TEngelseInhoud engels;
    inhoud();
}

// The content of a part inside a composed job.
void SchrijfInhoud(int onderdeel)
{
    const TInhoudRoutine& inhoud = Inhoud(onderdeel);
    if (!inhoud) return;
    if (onderdeel == onderdeel::AangifteEngels)
        InhoudInHetEngels(inhoud);
    else
        inhoud();
}

// Parts that print a page header; their page layout keeps the top and
// bottom margins of the print settings.
bool HeeftPaginaKop(int onderdeel)
{
    // Left without a header are parts 0-3, 12, 13, 18, 20 and 24. A new part number gets no header
    // until it is added here.
    return (onderdeel >= 4 && onderdeel <= 11) || (onderdeel >= 14 && onderdeel <= 17) || onderdeel == 19 ||
           (onderdeel >= 21 && onderdeel <= 23) || onderdeel == 25 || onderdeel == 26;
}

// These parts go to the printer upright whatever orientation is set; DrukOnderdeel puts the
// earlier orientation back afterwards.
bool StaandOpPrinter(int onderdeel)
{
    return onderdeel == 4 || onderdeel == 5 || onderdeel == 6 || onderdeel == 12 || onderdeel == 13;
}

bool Bevestigd(const QString& vraag)
{
    return ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

// The wrapper of a part: one job around the part's content routine. False
// when that job did not run for want of its output.
bool DrukPartAf(int persoon, int onderdeel)
{
    // Special cases leave the function here with a job of their own or with none; what breaks out
    // of the switch gets the common job below. A refusal by the user answers true, because false
    // is kept for a job that lacked its output.
    switch (onderdeel) {
    // Printed for the declarant alone, so a request for the partner becomes one for the declarant.
    case onderdeel::Persoonlijk:
    case onderdeel::Vermogensvergelijking: persoon = pr::Aangever; break;
    case onderdeel::Notities:
        if (!Diensten().heeftNotities || !Diensten().heeftNotities()) {
            ToonMelding(QStringLiteral("Geen notities aanwezig"), TMsgDlgType::mtInformation, mb::OK, 0);
            return true;
        }
        break;
    case onderdeel::Verzendverslag: DrukVerzendverslag(persoon); return true;
    case onderdeel::Aanbiedingsbrief:
    case onderdeel::EigenTekst: DrukBrief(persoon, BriefSjabloon(persoon, onderdeel)); return true;
    case onderdeel::Investeringen:
        // With zero or less there is nothing to report, but the user may still want the print.
        // SchrijfOnderdeel leaves such a part out without asking.
        if (Invoer(persoon, onderdeel::InvoerInvesteringsaftrek) <= 0 &&
            !Bevestigd(QStringLiteral("Geen investeringsaftrek, toch afdrukken?")))
            return true;
        break;
    case onderdeel::Desinvesteringen:
        if (Invoer(persoon, onderdeel::InvoerDesinvesteringsbijtelling) <= 0 &&
            !Bevestigd(QStringLiteral("Geen desinvesteringsbijtelling, toch afdrukken?")))
            return true;
        break;
    default: break;
    }
    if (onderdeel < 0 || onderdeel >= onderdeel::Aantal || !Inhoud(onderdeel)) return true;
    if (onderdeel == onderdeel::AangifteEngels) {
        // English before the part start: the separators are English, the
        // zero word is the one the print settings give.
        TEngelseInhoud engels;
        ZetAfdrukOnderdeel(onderdeel, persoon);
        // The result is worked out before engels is destroyed, so the whole job runs in English
        // and the switch goes back after it.
        return DrukAf(Inhoud(onderdeel));
    }
    ZetAfdrukOnderdeel(onderdeel, persoon);
    return DrukAf(Inhoud(onderdeel));
}

void WisselOnderneming(int index)
{
    if (Diensten().wisselOnderneming)
        Diensten().wisselOnderneming(index);
    else
        Ondernemingen().ZetHuidigeIndex(index);
}

}  // namespace

TOnderdeelStaat& OnderdeelStaat() { return Staat(); }

// The file goes first: after the reset its name is lost and nothing here could remove it.
void HerstelOnderdeelStaat()
{
    VerwijderTijdelijkRtf();
    Staat() = TOnderdeelStaat{};
}

TOnderdeelDiensten& OnderdeelDiensten() { return Diensten(); }
void HerstelOnderdeelDiensten() { Diensten() = TOnderdeelDiensten{}; }

QString ProgrammaAfdrukTitel() { return QStringLiteral("Bswkvk9661"); }

QString UitvoerExtensie(TUitvoerSoort soort)
{
    switch (soort) {
    case TUitvoerSoort::Tekst:
    case TUitvoerSoort::TekstOpmaak: return QStringLiteral(".txt");
    case TUitvoerSoort::Rtf: return QStringLiteral(".rtf");
    case TUitvoerSoort::Pdf: return QStringLiteral(".pdf");
    default: return {};
    }
}

QString UitvoerExtensie() { return UitvoerExtensie(AfdrukStaat().UitvoerSoort); }

// Joins base, year, part name and partner suffix, then filters the characters. In 2021 the base
// Jansen with the name Aangifte for the partner gives Jansen 2021 Aangifte partner.
QString MaakAfdrukNaam(bool partner, const QString& basis, const QString& naam)
{
    // A return named after its year ("Jansen 2021") keeps the year once.
    const bool metJaar = basis.split(u' ', Qt::SkipEmptyParts).contains(Jaar());
    const QString ruw = basis + (metJaar ? QString() : u' ' + Jaar()) + u' ' + naam +
                        (partner ? QStringLiteral(" partner") : QString());
    // Path separators are dropped, so the result stays one name within its folder. Dots go too,
    // which is why callers add the extension afterwards. Characters outside ASCII are dropped and
    // not replaced: André becomes Andr.
    static const QString verboden = QStringLiteral("\"*./:<>?\\|");
    QString uit;
    uit.reserve(ruw.size());
    for (const QChar c : ruw)
        if (c.unicode() >= 32 && c.unicode() <= 126 && !verboden.contains(c)) uit += c;
    return uit.trimmed();
}

QString OpenAangifteNaam()
{
    return Diensten().huidigBestand ? Diensten().huidigBestand() : Staat().HuidigBestand;
}

// Parts in the range tested below are named after the annual accounts file instead of the return;
// renumbering the part constants would change which parts that covers.
QString OnderdeelTitel(int persoon, int onderdeel)
{
    QString basis = GeefBestandsnaam(OpenAangifteNaam());
    if (onderdeel >= onderdeel::JaarstukkenBijAangifte && onderdeel <= onderdeel::Jaarrapport) {
        const QString jaarstuk = Diensten().jaarstukBestandsnaam ? Diensten().jaarstukBestandsnaam() : QString();
        basis = VerwijderExtensie(GeefBestandsnaam(jaarstuk));
    }
    return MaakAfdrukNaam(persoon == pr::Partner, basis, AfdrukOnderdeelNaam(onderdeel, false));
}

// Follows the output kind of the moment: asked before UitvoerSoort is set, the name carries the
// extension of the previous kind, or none for printer and screen.
QString OnderdeelBestandsnaam(int persoon, int onderdeel)
{
    return QDir(Staat().TekstenMap).filePath(OnderdeelTitel(persoon, onderdeel) + UitvoerExtensie());
}

// The letter is chosen by the number entered for this person. The own text is named after the
// return, so both persons share that file.
QString BriefSjabloon(int persoon, int onderdeel)
{
    if (onderdeel == onderdeel::EigenTekst) return EigenTekstBestand();
    return QDir(Staat().BrievenMap)
        .filePath(AanbiedingsbriefBestandsnaam(Invoer(persoon, onderdeel::InvoerAanbiedingsbriefNummer)));
}

// Must give the same path DrukBrief writes to, since MaakOnderdeelBestanden looks there for the
// result. Letters are named after their template, not after the part.
QString OnderdeelUitvoerBestand(int persoon, int onderdeel)
{
    if (onderdeel == onderdeel::Aanbiedingsbrief || onderdeel == onderdeel::EigenTekst)
        return QDir(Staat().TekstenMap).filePath(BriefBestandsnaam(persoon, BriefSjabloon(persoon, onderdeel)));
    return OnderdeelBestandsnaam(persoon, onderdeel);
}

QString BriefBestandsnaam(int persoon, const QString& sjabloon, TUitvoerSoort soort)
{
    return MaakAfdrukNaam(persoon == pr::Partner, GeefBestandsnaam(OpenAangifteNaam()),
                          VerwijderExtensie(GeefBestandsnaam(sjabloon))) +
           UitvoerExtensie(soort);
}

QString BriefBestandsnaam(int persoon, const QString& sjabloon)
{
    return BriefBestandsnaam(persoon, sjabloon, AfdrukStaat().UitvoerSoort);
}

QString EigenTekstBestand()
{
    return QDir(Staat().TekstenMap)
        .filePath(GeefBestandsnaam(OpenAangifteNaam()).trimmed() + QStringLiteral(" Eigen tekst.rtf"));
}

// Prepares the shared state for one job and must run before DrukAf; SchrijfOnderdeel and
// SchrijfJaarstukOnderdeel read the person from it.
void ZetAfdrukOnderdeel(int onderdeel, int persoon)
{
    ib::ChkIndex(persoon, pr::Aangever, pr::Partner);
    Staat().AfdrukOnderdeel = onderdeel;
    Staat().AfdrukPersoon = persoon;
    // The person's period of the tax year: it ends at the date of death.
    if (PersoonGegevens().RecordsAangemaakt())
        ZetPeriodeEinde(persoon);
    else
        InitPeriode();
    TAfdrukStaat& s = AfdrukStaat();
    // Set before WinPrinterCalc and the header hook run, so that both find the values of this part
    // and not those of the last one.
    s.PaginaKopAan = HeeftPaginaKop(onderdeel);
    s.MargesGebruiken = s.PaginaKopAan;
    WinPrinterCalc();
    if (Diensten().paginaKop) Diensten().paginaKop(onderdeel, persoon);
}

bool DrukOnderdeel(int persoon, int onderdeel)
{
    // A part the partner does not have counts as done, so a loop over both persons need not filter
    // it out.
    if (persoon == pr::Partner && (onderdeel < 4 || onderdeel > 26)) return true;
    TOnderdeelStaat& o = Staat();
    TAfdrukStaat& s = AfdrukStaat();
    o.AfdrukPersoon = persoon;
    o.AfdrukOnderdeel = onderdeel;

    // The printer orientation and the job title come back also when the
    // part raises, so that the next job does not inherit them.
    struct Herstel {
        // Stays false for other outputs, so that the destructor does not put back an orientation
        // that was not saved.
        bool orientatie = false;
        bool liggend = false;
        ~Herstel()
        {
            if (orientatie) AfdrukStaat().PrinterLiggend = liggend;
            AfdrukStaat().AfdrukTitel = ProgrammaAfdrukTitel();
        }
    } herstel;
    if (s.UitvoerSoort == TUitvoerSoort::Printer) {
        herstel.orientatie = true;
        herstel.liggend = s.PrinterLiggend;
        if (StaandOpPrinter(onderdeel)) s.PrinterLiggend = false;
    }
    // Title and file name must be ready before the job starts. For a letter DrukBrief works out
    // its own file name from the template and does not read UitvoerBestand.
    s.AfdrukTitel = OnderdeelTitel(persoon, onderdeel);
    s.UitvoerBestand = OnderdeelBestandsnaam(persoon, onderdeel);
    const bool gedaan = DrukPartAf(persoon, onderdeel);
    // In the preview every part is a document of its own.
    ++s.DocumentNummer;
    return gedaan;
}

// Codes 2, 3, 5 and 100 concern the template, 1003 and 1005 the output, while 101 and 1101 both
// report a full disk. Both names go into the template text through one arg call, so a percent sign
// in the first is not taken for a place marker.
QString BriefFoutTekst(int code, const QString& invoer, const QString& uitvoer)
{
    switch (code) {
    case 2:
    case 3:
        // Says which template is missing and where the print looks for it.
        return QStringLiteral("Het sjabloon %1 is niet gevonden in de map %2.").arg(QFileInfo(invoer).fileName(),
                                                                                QDir::toNativeSeparators(QFileInfo(invoer).absolutePath())) +
               kCrLf + QStringLiteral("Zet een brief met deze naam in die map en maak de afdruk opnieuw.");
    case 5: return invoer + QStringLiteral(" is een alleen-lezen bestand");
    case 100: return QStringLiteral("Fout bij lezen ") + invoer;
    case 101:
    case 1101: return QStringLiteral("disk is vol");
    case 1003: return QStringLiteral("Opslaggebied ") + QFileInfo(uitvoer).path() + QStringLiteral(" niet gevonden");
    case 1005: return uitvoer + QStringLiteral(" is een alleen-lezen bestand");
    default:
        return QStringLiteral("Fout %1 bij aanmaken brief ").arg(code) + uitvoer + QStringLiteral(" uit bestand ") + invoer;
    }
}

void BriefFout(int code, const QString& invoer, const QString& uitvoer)
{
    throw EInOutError(code, BriefFoutTekst(code, invoer, uitvoer));
}

void ZetTijdelijkRtfBestand()
{
    TOnderdeelStaat& o = Staat();
    // Letters made one after another share one file, so the caller must read it before the next
    // merge. If the file has vanished, a new one is made.
    if (!o.TijdelijkRtfBestand.isEmpty() && QFileInfo::exists(o.TijdelijkRtfBestand)) return;
    // A file of this process alone, created exclusively (owner only) in the
    // user's own temporary folder: a texts folder may be shared by every
    // workstation of the office.
    QTemporaryFile bestand(QDir(QDir::tempPath()).filePath(QStringLiteral("brief-XXXXXX.rtf")));
    // The file has to outlive this object; removing it is left to VerwijderTijdelijkRtf.
    bestand.setAutoRemove(false);
    if (!bestand.open())
        throw EInOutError(0, QStringLiteral("Fout bij het aanmaken van een tijdelijk bestand:") + kCrLf +
                                 bestand.errorString());
    o.TijdelijkRtfBestand = bestand.fileName();
}

// May be called more than once: the name is cleared, after which a further call does nothing.
void VerwijderTijdelijkRtf()
{
    TOnderdeelStaat& o = Staat();
    if (!o.TijdelijkRtfBestand.isEmpty()) QFile::remove(o.TijdelijkRtfBestand);
    o.TijdelijkRtfBestand.clear();
}

namespace {

// Turns the service's result code into an exception, so a caller may take the letter as made once
// this returns. Zero means success.
void VoegSamen(const QString& sjabloon, int persoon, const QString& uitvoer)
{
    if (!Diensten().voegBriefSamen)
        throw EInOutError(0, QStringLiteral("Het samenvoegen van brieven is in deze versie niet beschikbaar."));
    const int resultaat = Diensten().voegBriefSamen(sjabloon, persoon, uitvoer);
    if (resultaat != 0) BriefFout(resultaat, sjabloon, uitvoer);
}

// An existing letter file is replaced only when the user says so.
bool MagOverschrijven(const QString& uitvoer)
{
    return !QFileInfo::exists(uitvoer) ||
           Bevestigd(QStringLiteral("Editor bestand ") + uitvoer + QStringLiteral(" bestaat al.") + kCrLf +
                     QStringLiteral("Overschrijven ?"));
}

}  // namespace

// Answers the path of the merged letter, or an empty string when the user keeps the existing file.
QString MaakEditorBrief(int persoon, const QString& sjabloon, bool naarTijdelijk)
{
    TOnderdeelStaat& o = Staat();
    if (!QFileInfo::exists(sjabloon)) BriefFout(2, sjabloon, QString());
    QString map = o.TekstenMap;
    if (naarTijdelijk) {
        WinRtf().SetOpslagMap(QDir(o.TekstenMap).filePath(QStringLiteral("tijdelijke bestanden")));
        map = WinRtf().GetOpslagMap();
    }
    // The merged letter is RTF whatever the print output is.
    const QString uitvoer = QDir(map).filePath(BriefBestandsnaam(persoon, sjabloon, TUitvoerSoort::Rtf));
    // Asked before the folder is made or the letter is merged. A temporary letter is merged
    // without this question.
    if (!naarTijdelijk && !MagOverschrijven(uitvoer)) return QString();
    QString fout;
    if (!EnsureDir(map, fout))
        throw EInOutError(0, QStringLiteral("Fout bij het aanmaken brief ") + QFileInfo(uitvoer).fileName() + kCrLf + fout);
    VoegSamen(sjabloon, persoon, uitvoer);
    if (naarTijdelijk) o.TijdelijkeBrieven << uitvoer;
    return uitvoer;
}

// An exception from a merge ends the loop; documents added before it stay in the writer.
void VoegBrievenToe(int persoon, const QStringList& sjablonen, bool naarTijdelijk)
{
    for (const QString& sjabloon : sjablonen) {
        // A letter the user would not overwrite adds no document.
        const QString brief = MaakEditorBrief(persoon, sjabloon, naarTijdelijk);
        if (brief.isEmpty()) continue;
        TRTFDocInfo& doc = WinRtf().NieuwDocument(QFileInfo(brief).completeBaseName());
        // A letter that does not load would leave an empty document, so it is taken out and the
        // next template follows.
        if (!doc.LaadBestand(brief)) {
            WinRtf().VerwijderDocument(&doc);
            continue;
        }
        // A letter kept only in the temporary folder is not saved yet.
        doc.NietOpgeslagen = naarTijdelijk;
    }
}

// Takes one of three routes: into the temporary file for an editor document, straight into the
// texts folder, or for PDF through a temporary RTF that is then converted.
void DrukBrief(int persoon, const QString& sjabloon)
{
    TOnderdeelStaat& o = Staat();
    if (!QFileInfo::exists(sjabloon)) BriefFout(2, sjabloon, QString());
    // The file stays after this return, because MaakEditorDocument loads it; MaakEditorDocumenten
    // removes it at the end.
    if (o.BriefNaarTijdelijk) {
        ZetTijdelijkRtfBestand();
        VoegSamen(sjabloon, persoon, o.TijdelijkRtfBestand);
        return;
    }
    const QString uitvoer = QDir(o.TekstenMap).filePath(BriefBestandsnaam(persoon, sjabloon));
    if (!MagOverschrijven(uitvoer)) return;
    if (AfdrukStaat().UitvoerSoort != TUitvoerSoort::Pdf) {
        VoegSamen(sjabloon, persoon, uitvoer);
        return;
    }
    if (!Diensten().rtfNaarPdf)
        throw EInOutError(0, QStringLiteral("Een brief als Pdf-bestand is in deze versie niet beschikbaar."));
    ZetTijdelijkRtfBestand();
    struct Opruimen {
        ~Opruimen() { VerwijderTijdelijkRtf(); }
    } opruimen;
    VoegSamen(sjabloon, persoon, o.TijdelijkRtfBestand);
    Diensten().rtfNaarPdf(o.TijdelijkRtfBestand, uitvoer);
}

// Puts page breaks between parts: the first one finds EersteOnderdeel true and starts on the page
// already open.
void VolgendOnderdeel()
{
    TOnderdeelStaat& o = Staat();
    if (o.EersteOnderdeel)
        o.EersteOnderdeel = false;
    else
        EindePagina();
}

void SchrijfOnderdeel(int onderdeel)
{
    const int persoon = Staat().AfdrukPersoon;
    // Both checks come before VolgendOnderdeel, so a part left out causes no blank page and does
    // not use up the first-part flag.
    if (onderdeel == onderdeel::Investeringen && Invoer(persoon, onderdeel::InvoerInvesteringsaftrek) <= 0) return;
    if (onderdeel == onderdeel::Desinvesteringen && Invoer(persoon, onderdeel::InvoerDesinvesteringsbijtelling) <= 0)
        return;
    // Annual accounts are written per enterprise, with a page and title for each, so the common
    // title below is not for them.
    if (onderdeel == onderdeel::JaarstukkenBijAangifte || onderdeel == onderdeel::InvoerJaarstukken ||
        onderdeel == onderdeel::Jaarstukken || onderdeel == onderdeel::Jaarrapport) {
        SchrijfJaarstukOnderdeel(onderdeel);
        return;
    }
    VolgendOnderdeel();
    SchrijfOnderdeelNaam(ib::NaarCp1252(AfdrukOnderdeelNaam(onderdeel, true) + u' ' + Jaar()));
    LeegRegelBuffer();
    // The send report and the letters contribute only their title here.
    if (onderdeel == onderdeel::Verzendverslag || onderdeel == onderdeel::Aanbiedingsbrief ||
        onderdeel == onderdeel::EigenTekst)
        return;
    SchrijfInhoud(onderdeel);
}

void SchrijfJaarstukOnderdeel(int onderdeel)
{
    QString voorvoegsel = QStringLiteral("Jaarstukken ");
    if (onderdeel == onderdeel::Jaarrapport) {
        const QString titel = Diensten().rapportTitel ? Diensten().rapportTitel()
                                                      : QStringLiteral("Rapport jaarrekening ") + Jaar();
        voorvoegsel = titel + u' ';
    }
    const int persoon = Staat().AfdrukPersoon;
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        // The content routine takes no arguments and has to find its enterprise as the current
        // one, hence the switch before printing.
        WisselOnderneming(i);
        TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        // Owner 2 goes with either person. For persoon 1 the enterprises of owners 1 and 2 are
        // printed and those of owner 0 skipped.
        if (o.Eigenaar() != 2 && o.Eigenaar() != persoon) continue;
        VolgendOnderdeel();
        // An enterprise without a name is titled as the enterprise lists show it.
        SchrijfOnderdeelNaam(ib::NaarCp1252(voorvoegsel + OndernemingNaam(o)));
        LeegRegelBuffer();
        if (const TInhoudRoutine& inhoud = Inhoud(onderdeel)) inhoud();
    }
}

void SchrijfVerzendverslag()
{
    // An earlier report may have left the flag false; without the reset this one would open with a
    // page break.
    Staat().EersteOnderdeel = true;
    struct Keuze {
        int antwoord;
        const char* letter;
        int onderdeel;
    };
    // The row order is the order in the report. Rows with the same answer number exclude one
    // another, because an answer can equal one letter at most. Answers 14 e, 15 s and 27 j give
    // AangifteEngels, Specificaties and JaarstukkenBijAangifte.
    static const Keuze keuzes[] = {
        {14, "n", onderdeel::Aangifte},       {14, "e", onderdeel::AangifteEngels},
        {15, "s", onderdeel::Specificaties},  {15, "r", onderdeel::Rapport},
        {27, "j", onderdeel::JaarstukkenBijAangifte}, {27, "f", onderdeel::Jaarstukken},
        {27, "c", onderdeel::Jaarrapport},    {26, "n", onderdeel::Aanslagen},
        {26, "e", onderdeel::AanslagenEngels}, {26, "d", onderdeel::AanslagenDuits},
    };
    for (const Keuze& k : keuzes)
        if (AangifteAntwoord(k.antwoord) == QLatin1String(k.letter)) SchrijfOnderdeel(k.onderdeel);
}

// The person must be stored before the job starts, because SchrijfVerzendverslag takes no
// arguments.
void DrukVerzendverslag(int persoon)
{
    ZetAfdrukOnderdeel(onderdeel::Verzendverslag, persoon);
    DrukAf(&SchrijfVerzendverslag);
}

namespace {

// The PDF job writes to disk, so the report is made as a file and read back into stroom. When the
// private folder is used, bestandsnaam changes for the caller too.
void MaakAkkoordKlantBestandPdf(int persoon, QByteArray& stroom, QString& bestandsnaam, bool alleenStroom)
{
    WinPrinterLees();
    WinPrinterCalc();
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Pdf;
    QString fout;
    // Only the stream wanted and no usable folder: the report is made in a
    // private folder of this process, read and removed with it.
    std::unique_ptr<QTemporaryDir> prive;
    if (!EnsureDir(Staat().VerzendverslagMap, fout)) {
        if (!alleenStroom)
            throw ETavFout(QStringLiteral("Probleem opslaggebied verzendverslagen:") + kCrLf + fout);
        // The folder disappears with prive at the end of the function, when the bytes are already
        // in stroom.
        prive = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("verzendverslag-XXXXXX")));
        if (!prive->isValid())
            throw ETavFout(QStringLiteral("Fout in MaakAkkoordKlantBestandPdf") + kCrLf + prive->errorString());
        bestandsnaam = prive->filePath(GeefBestandsnaam(bestandsnaam));
    }
    // An old report of that name must go first, or WaitForFile could take it for the new one.
    if (QFileInfo::exists(bestandsnaam) && !QFile::remove(bestandsnaam))
        throw ETavFout(QStringLiteral("Fout in MaakAkkoordKlantBestandPdf") + kCrLf + bestandsnaam +
                       QStringLiteral(" is een alleen-lezen bestand"));
    s.UitvoerBestand = bestandsnaam;
    // Called directly and not through DrukOnderdeel, which would replace UitvoerBestand by the
    // part's own file name.
    DrukVerzendverslag(persoon);
    // The PDF is written by the job itself: when the job ends it is there.
    if (!WaitForFile(bestandsnaam, 1, fout))
        throw ETavFout(QStringLiteral("Fout in MaakAkkoordKlantBestandPdf") + kCrLf + fout);
    QFile bestand(bestandsnaam);
    if (!bestand.open(QIODevice::ReadOnly))
        throw ETavFout(QStringLiteral("Fout in MaakAkkoordKlantBestandPdf") + kCrLf + bestand.errorString());
    stroom = bestand.readAll();
    bestand.close();
    if (alleenStroom) QFile::remove(bestandsnaam);
}

// Builds the report in the writer and takes the bytes from there, so with alleenStroom no report
// file is saved.
void MaakAkkoordKlantBestandRtf(int persoon, QByteArray& stroom, QString& bestandsnaam, bool alleenStroom)
{
    WinPrinterLees();
    TAfdrukInstellingen& instellingen = AfdrukInstellingen();
    TWinRtf& w = WinRtf();
    // The writer's target and the shading come back also after an error.
    struct Herstel {
        bool naarBestand;
        int rasterZ;
        ~Herstel()
        {
            WinRtf().SetNaarBestand(naarBestand);
            AfdrukInstellingen().RasterZ = rasterZ;
        }
    } herstel{w.NaarBestand(), instellingen.RasterZ};
    const QString drukwijze = AangifteAntwoord(28);
    // Answers d and h print without shading. This must precede ZetInstellingen, which hands the
    // settings to the writer.
    if (drukwijze == QLatin1String("d") || drukwijze == QLatin1String("h")) instellingen.RasterZ = 0;
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    w.WisDocumenten();
    w.SetNaarBestand(false);
    w.ZetInstellingen(instellingen);
    DrukVerzendverslag(persoon);
    stroom = RtfRegelsNaarBytes(w.KopieerDocument());
    if (alleenStroom) return;
    QString fout;
    if (!EnsureDir(Staat().VerzendverslagMap, fout))
        throw ETavFout(QStringLiteral("Probleem opslaggebied verzendverslagen:") + kCrLf + fout);
    QString reden;
    if (!SchrijfBestandVeilig(bestandsnaam, stroom, TBestandsToegang::Prive, reden))
        throw ETavFout(QStringLiteral("Fout in MaakAkkoordKlantBestandRtf") + kCrLf + bestandsnaam + kCrLf + reden);
}

}  // namespace

// Fills both stroom and bestandsnaam. With the base name Jansen from field 10031 the file is
// Jansen.pdf or Jansen.RTF in the send report folder.
void MaakAfdrukBestandsnaam(int persoon, QByteArray& stroom, QString& bestandsnaam, bool alleenStroom)
{
    const QString basis = GeefBestandsnaam(PersoonVeld(persoon, 10031)).trimmed();
    bestandsnaam = QDir(Staat().VerzendverslagMap).filePath(basis);
    // PDF needs both the ability to print it and the letter p as answer 20; otherwise the report
    // is made as RTF.
    if (KanPdfPrinten() && AangifteAntwoord(20) == QLatin1String("p")) {
        bestandsnaam += QStringLiteral(".pdf");
        MaakAkkoordKlantBestandPdf(persoon, stroom, bestandsnaam, alleenStroom);
        return;
    }
    bestandsnaam += QStringLiteral(".RTF");
    MaakAkkoordKlantBestandRtf(persoon, stroom, bestandsnaam, alleenStroom);
}

// Expects GekozenOnderdelen to be filled beforehand, for example by SelecteerOnderdelen. The
// declarant's parts come first, and DrukOnderdeel raises DocumentNummer after a part, which keeps
// the parts apart.
void VulOnderdeelPaginas()
{
    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Scherm;
    for (int persoon = 0; persoon <= 1; ++persoon)
        for (int onderdeel = 0; onderdeel <= 24; ++onderdeel)
            if (InSet(Staat().GekozenOnderdelen[static_cast<std::size_t>(persoon)], onderdeel))
                DrukOnderdeel(persoon, onderdeel);
}
