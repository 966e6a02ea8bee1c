/*
 * Turns the answers of the open return into what a send needs: a medium letter per person, a
 * reference with a run number, the name of the send file and the send record. Person 0 is the
 * declarant and person 1 the partner. The set questions come down to medium::In on the letter of
 * VerzendMedium. KiesRunnummers writes the number and references into the return, and
 * VerzendBestandsnaam and VulVerzendStatusRec read them back, so for a new send they belong after
 * it.
 */
#include "shell/verzendmedium.h"

#include "calc/invoernummers.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "database/verzendinfo.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

// Calculation item of the person: the kind of return the calculation
// settled on; 4 is the ordinary form.
constexpr int kItemAangifteSoort = 672;
constexpr int kGewoneAangifte = 4;

}  // namespace

// An empty answer, or one longer than a single character, is in no set. The limit of 128 is tested
// before the cast because the cast to char drops the high bits: U+0164 would become 0x64 and pass
// for "d".
bool medium::In(const QString& letter, const char* set)
{
    return letter.size() == 1 && letter.at(0).unicode() < 128 &&
           std::strchr(set, static_cast<char>(letter.at(0).unicode())) != nullptr;
}

QString VerzendMedium(int persoon) { return PersoonAntwoord(persoon, pantw::P_AangifteMedium); }

QString BepaalVerzendMediumCode(int persoon, const QString& standaardMedium, const QString& elektronischeRoute)
{
    // The default medium counts only when the calculation settled on another form than the
    // ordinary one. There "k" gives "z" and "o" gives "q", and other defaults fall through to the
    // electronic route. With the ordinary form a default of "k" is passed over and the answer is
    // "w" or "d".
    if (Item(SectieVanPersoon(persoon), persoon, kItemAangifteSoort) != kGewoneAangifte) {
        if (PersoonAntwoord(persoon, pantw::P_biljetN) == QLatin1String("g")) return QStringLiteral("g");
        if (standaardMedium == QLatin1String("k")) return QStringLiteral("z");
        if (standaardMedium == QLatin1String("o")) return QStringLiteral("q");
    }
    return elektronischeRoute == QLatin1String("w") ? QStringLiteral("w") : QStringLiteral("d");
}

bool MediumInVerzendSet(int persoon) { return medium::In(VerzendMedium(persoon), medium::Elektronisch); }

bool MediumVanAangifteIn(const char* set)
{
    // The partner's letter is looked at only with a fiscal partner, so a letter still stored for
    // person 1 has no effect in a return without one.
    return medium::In(VerzendMedium(0), set) || (AangifteMetPartner() && medium::In(VerzendMedium(1), set));
}

bool VerzendtViaCommunicatieModule() { return MediumVanAangifteIn(medium::ViaModuleNaAkkoord); }
bool IsVerzendMediumPOfQ() { return MediumVanAangifteIn(medium::Papier); }

bool MediumElektronisch(int persoon)
{
    return RvxStaat().UseRVXdatabase && medium::In(VerzendMedium(persoon), medium::ElektronischModule);
}

bool VerzendtElektronisch() { return RvxStaat().UseRVXdatabase && MediumVanAangifteIn(medium::ElektronischModule); }

bool IsBerichtKenmerk(const QString& kenmerk)
{
    // The anchors make the whole text count: a path separator or dots before or after the
    // reference fail the match, which VerzendBestandsnaam relies on when it builds a path from it.
    static const QRegularExpression patroon(QStringLiteral("^[0-9]{9}[QMW-][0-9]{2,3}-21$"));
    return patroon.match(kenmerk).hasMatch();
}

QString VerzendBestandsnaam(int persoon)
{
    const QString kenmerk = PersoonVeld(persoon, pveld::p_BerichtID).trimmed();
    if (kenmerk.isEmpty() || !IsBerichtKenmerk(kenmerk)) return QStringLiteral("*");
    // The separate web folder is for medium "w" outside the module's database mode; in database
    // mode "w" uses the ordinary send folder.
    const bool web = !RvxStaat().UseRVXdatabase && VerzendMedium(persoon) == QLatin1String("w");
    const QString map = web ? GetWebVerzendDir() : GetVerzendDir();
    return QDir(map).filePath(kenmerk + QStringLiteral(".xbrl"));
}

QString MaakBerichtKenmerk(int persoon, const QString& bsn, int run)
{
    QChar soort = u'-';
    // The M form with profit is asked first, since the plain M test after it would otherwise take
    // such a return and give "M" instead of "Q". A profit return with run 7 and BSN 123456782
    // becomes "123456782W07-21".
    if (IsMBiljetMetWinst(persoon))
        soort = u'Q';
    else if (BiljetsoortVanPersoon(persoon) == rv::BiljetM)
        soort = u'M';
    else if (IsWinstaangifte(persoon))
        soort = u'W';
    return NormaliseerBSN(bsn) + soort + IntNaarTekstNullen(run, 2) + QStringLiteral("-21");
}

void KiesRunnummers(TTavDataModule& dm)
{
    const bool partner = AangifteMetPartner();
    // Counting starts from the higher of the two stored numbers, so that the shared number is new
    // for both: 3 and 5 make 6 the first one tried.
    int n = Invoer(0, b_EDIrun);
    if (Invoer(1, b_EDIrun) > 0) n = std::max(n, Invoer(1, b_EDIrun));
    // Stores the number and reference in the return first and then tells whether that reference is
    // still free among the send records.
    auto zet = [&](int persoon) {
        Invoer(persoon, b_EDIrun) = n;
        const QString kenmerk = MaakBerichtKenmerk(persoon, PersoonVeld(persoon, pveld::P_Sofi), n);
        ZetPersoonVeld(persoon, pveld::p_BerichtID, kenmerk);
        return !VerzendInfoBestaat(dm, kenmerk);
    };
    for (;;) {
        ++n;
        if (n >= 1000) throw ETavFout(QStringLiteral("Runnummer > 999!"));
        // A number taken for either person is dropped for both. If 6 is free for the declarant but
        // taken for the partner, the loop goes on with 7 and writes the declarant's reference
        // again.
        if (!zet(0)) continue;
        if (!partner || zet(1)) break;
    }
    AangifteGewijzigd() = true;
}

std::array<bool, 2> BepaalTeVerzenden()
{
    return {VerzendMedium(0) != QLatin1String("a"), AangifteMetPartner() && VerzendMedium(1) != QLatin1String("a")};
}

QString MeldingNietsTeVerzenden(bool metPartner)
{
    return metPartner ? QStringLiteral("Bij \"wijze van verzenden\" is aangegeven dat beide aangiften eerder zijn "
                                       "verstuurd. \r\nEr worden geen nieuwe verzendbestanden of -verslagen aangemaakt. ")
                      : QStringLiteral("Bij \"wijze van verzenden\" is aangegeven dat de aangifte eerder is verstuurd. "
                                       "\r\nEr wordt geen nieuw verzendbestand of -verslag aangemaakt. ");
}

TVerzendGegevens& VerzendGegevens()
{
    static TVerzendGegevens gegevens;
    return gegevens;
}

void VulVerzendStatusRec(int persoon, qint32 gebruikerID, const QString& bestandsnaam)
{
    TVerzendStatusRec& rec = VerzendGegevens().VerzendStatusRecs[persoon];
    // Starting from an empty record keeps values of an earlier run, such as a PartnerGUID, out of
    // fields that are set only under a condition.
    rec = TVerzendStatusRec();
    const QString medium = VerzendMedium(persoon);
    rec.BerichtGUID = PersoonVeld(persoon, pveld::p_BerichtID);
    rec.KlantID = Invoer(persoon, b_PersoonID);
    rec.GebruikerID = gebruikerID;
    rec.Naam = PersoonNaam(persoon).left(255);
    rec.Achternaam = PersoonVeld(persoon, pveld::P_Achternaam);
    rec.FiNummer = NormaliseerBSN(PersoonVeld(persoon, pveld::P_Sofi));
    rec.BelastingMiddel = 1;
    rec.DatumGemaakt = TekstNaarDatumTijd(Vandaag(), NuTijd());
    rec.Bestandsnaam = QFileInfo(bestandsnaam).fileName().left(255);
    rec.Jaar = 2021;
    rec.Periode = 40;
    // Without waiting for approval the record starts at status 100, otherwise at 10 with the
    // approval route as a code, for example "e" as 120. Both lie below 150, the limit under which
    // VerwijderVorigeVerzending still withdraws a send.
    if (AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant) != QLatin1String("j")) {
        rec.KlantAkkoordVia = 0;
        rec.VerzendStatus = 100;
    } else {
        const QString route = AlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant);
        rec.KlantAkkoordVia = route == QLatin1String("d") || route == QLatin1String("h") ? 200
                              : route == QLatin1String("e")                              ? 120
                              : route == QLatin1String("a")                              ? 50
                                                                                         : 100;
        rec.VerzendStatus = 10;
    }
    rec.VerzendMedium = medium;
    rec.WelkProgramma = bs::IB2021;
    rec.Runnummer = Invoer(persoon, b_EDIrun);
    rec.JNPinCode = medium == QLatin1String("n") ? QStringLiteral("j") : QString();
    const int ander = 1 - persoon;
    const QString anderMedium = VerzendMedium(ander);
    // The partner's reference is linked only when the other person has something to send in this
    // run; with "a" or "g" the field stays empty.
    if (AangifteMetPartner() && anderMedium != QLatin1String("a") && anderMedium != QLatin1String("g"))
        rec.PartnerGUID = PersoonVeld(ander, pveld::p_BerichtID);
}
