/*
 * Translates send statuses into texts and workflow codes, and keeps the small settings file of one
 * send. A record's status index leads to a send status, and that status leads to its text and
 * workflow code. The settings file is named after the message id: it is first written from a
 * record, a PIN can then be added to it, and reading it back gives a record with a new status
 * moment. Separately, a record can be traced to its client and return in the database, where a
 * workflow line is added.
 */
#include "filing/verzendstatusrec.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "foundation/veiligschrijven.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <limits>

namespace rvx {

namespace {

const QString Sectie = QStringLiteral("RvxStatus");

struct TStatusTekst {
    int32_t status;
    const char* tekst;
    int32_t workflow;
};
// Each status occurs once, so the searches below can stop at the first match. Several statuses
// share a workflow code (100 up to 140 all give 6000), so a code cannot be turned back into a
// status.
constexpr TStatusTekst Statussen[] = {
    {0, "(blanco)", 999},
    {10, "Ter akkoord te sturen", 5000},
    {20, "Ter akkoord gestuurd", 5100},
    {30, "Wacht op partner", 5150},
    {40, "Klant akkoord", 5200},
    {50, "Niet akkoord", 5300},
    {55, "Vervallen", 5000},
    {60, "Fout bij akkoord", 5400},
    {100, "Te verzenden", 6000},
    {110, "MIME Header", 6000},
    {120, "Ondertekend", 6000},
    {130, "Gecomprimeerd", 6000},
    {140, "Klaargezet", 6000},
    {150, "Verzonden", 6100},
    {155, "Via webservice", 6100},
    {160, "Bezorgd", 6100},
    {170, "Geaccepteerd", 6200},
    {180, "Geweigerd", 6300},
    {190, "Geen antwoord", 6350},
    {200, "Niet verzonden", 6350},
    {210, "Binnengekomen", 999},
    {220, "Fout ontvangstbevestiging", 6350},
};

// The position is the status index held in a record, so inserting a value halfway would change the
// meaning of records already written. The order is not ascending: index 13 gives 220 and index 14
// gives 155.
constexpr int32_t IndexStatussen[16] = {0, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 155, 144};

// The digits before the first "," or "."; 0 when they do not fit 32 bits.
int32_t LeesGetal(const QString& tekst)
{
    // Collected in 64 bits and tested after each digit, so the sum itself cannot overflow. "12,50"
    // gives 12, "-7" gives -7, "2147483648" gives 0 and an empty text gives 0.
    qint64 getal = 0;
    bool negatief = false;
    for (int i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c == u',' || c == u'.') break;
        if (c == u'-' && getal == 0) negatief = true;
        // Other characters are skipped and do not end the number: "1 234" gives 1234.
        if (!c.isDigit()) continue;
        getal = getal * 10 + c.digitValue();
        if (getal > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(negatief ? -getal : getal);
}

// The upper bound is exclusive, so the last possible letter is "Y".
QChar WillekeurigeLetter() { return QChar(u'A' + QRandomGenerator::system()->bounded(25)); }

}  // namespace

QString VerzendStatusTekst(int32_t status)
{
    for (const TStatusTekst& s : Statussen)
        if (s.status == status) return QString::fromLatin1(s.tekst);
    // An unknown status gives an empty text, while status 0 has a text of its own.
    return QString();
}

int32_t WorkflowCodeVoorVerzendStatus(int32_t status)
{
    for (const TStatusTekst& s : Statussen)
        if (s.status == status) return s.workflow;
    // The same answer as the table gives for statuses 0 and 210, so a caller cannot tell those
    // from an unknown status.
    return 999;
}

int32_t WorkflowCodeVoorAkkoord(int32_t akkoord)
{
    // Higher bits are masked off before the choice: 132 (0x84) becomes 4 and gives 5200.
    switch (akkoord & 0x7F) {
    case 2: return 5100;
    case 3: return 5150;
    case 4: return 5200;
    case 5: return 5300;
    case 6: return 5400;
    default: return 999;
    }
}

// The index is unsigned, so only the upper bound needs a test. Index 8 gives 170, which
// WorkflowCodeVoorVerzendStatus turns into 6200.
int32_t VerzendStatusVanIndex(uint8_t index) { return index < 16 ? IndexStatussen[index] : 0; }

bool BerichtIDVeiligAlsNaam(const QString& id)
{
    if (id.contains(u'/') || id.contains(u'\\') || id.contains(u':') || id.contains(QLatin1String(".."))) return false;
    for (const QChar c : id)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString StatusbestandNaam(const QString& berichtID)
{
    // The id becomes part of a path, so it is tested before the name is built; a separator in it
    // would place the file in another folder.
    if (!BerichtIDVeiligAlsNaam(berichtID))
        throw ETavFout(QStringLiteral("Bericht identificatie niet Ok (") + berichtID + QStringLiteral(")"));
    return GetVerzendDir() + berichtID + QStringLiteral(".sts");
}

void SchrijfStatusbestand(const TVerzendStatusRec& rec, const QString& berichtIDPartner)
{
    // Raises on a refused id before any folder or file is made.
    const QString pad = StatusbestandNaam(rec.BerichtID());
    QDir().mkpath(QFileInfo(pad).path());
    {
        // The file carries the client's approval data: only owner and group may read it.
        QString fout;
        // The file is first created empty with restricted access, so the client's data is never
        // written to a file with wider rights. This also drops an earlier "PinCode", so the PIN
        // has to be written after this method.
        if (!SchrijfBestandVeilig(pad, QByteArray(), TBestandsToegang::Prive, fout))
            throw ETavFout(QStringLiteral("Kan statusbestand niet aanmaken: ") + pad + QStringLiteral("\r\n") + fout);
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    TTavIniFile ini(pad);
    ini.WriteString(Sectie, QStringLiteral("BerichtID"), rec.BerichtID());
    ini.WriteString(Sectie, QStringLiteral("Naam"), rec.Naam());
    ini.WriteString(Sectie, QStringLiteral("Achternaam"), rec.Achternaam());
    ini.WriteString(Sectie, QStringLiteral("FiNummer"), rec.FiNummer());
    ini.WriteString(Sectie, QStringLiteral("Bestandsnaam"), rec.Bestandsnaam());
    ini.WriteString(Sectie, QStringLiteral("AanmaakDatum"), rec.AanmaakDatum());
    ini.WriteString(Sectie, QStringLiteral("AanmaakTijd"), rec.AanmaakTijd());
    ini.WriteString(Sectie, QStringLiteral("BelastingNummer"), rec.BelastingNummer());
    ini.WriteString(Sectie, QStringLiteral("GebruikPin"), rec.GebruikPin());
    ini.WriteString(Sectie, QStringLiteral("VerzendMedium"), rec.VerzendMedium());
    ini.WriteInteger(Sectie, QStringLiteral("Jaar"), rec.Jaar());
    ini.WriteInteger(Sectie, QStringLiteral("Periode"), rec.Periode());
    ini.WriteInteger(Sectie, QStringLiteral("ProgramID"), rec.ProgramID());
    ini.WriteInteger(Sectie, QStringLiteral("Runnummer"), rec.Runnummer());
    ini.WriteInteger(Sectie, QStringLiteral("KlantAkkoordVia"), rec.KlantAkkoordVia());
    ini.WriteString(Sectie, QStringLiteral("BerichtIDPartner"), berichtIDPartner);
}

void SchrijfPincodeInStatusbestand(const QString& pad, const QString& pinCode)
{
    // Without this test the settings file could come into being with nothing but a PIN, and no
    // message id to read it back by.
    if (!QFileInfo::exists(pad)) return;
    TTavIniFile ini(pad);
    // LeesStatusbestand strips one character from each end, so both letters must stay: "1234" may
    // be stored as "K1234P".
    ini.WriteString(Sectie, QStringLiteral("PinCode"), WillekeurigeLetter() + pinCode + WillekeurigeLetter());
    ini.WriteString(Sectie, QStringLiteral("GebruikPin"), QStringLiteral("j"));
}

bool LeesStatusbestand(const QString& pad, TVerzendStatusRec& rec)
{
    // Cleared first, so a caller that gets false does not keep the values of a previous record.
    rec.Wis();
    if (!QFileInfo::exists(pad)) return false;
    TTavIniFile ini(pad);
    auto tekst = [&](const char* sleutel) { return ini.ReadString(Sectie, QLatin1String(sleutel), QString()); };
    auto getal = [&](const char* sleutel) { return LeesGetal(tekst(sleutel)); };
    if (tekst("BerichtID").isEmpty()) return false;
    rec.ZetBerichtID(tekst("BerichtID"));
    rec.ZetNaam(tekst("Naam"));
    rec.ZetAchternaam(tekst("Achternaam"));
    rec.ZetFiNummer(tekst("FiNummer"));
    rec.ZetBestandsnaam(tekst("Bestandsnaam"));
    rec.ZetAanmaakDatum(tekst("AanmaakDatum"));
    rec.ZetAanmaakTijd(tekst("AanmaakTijd"));
    rec.ZetBelastingNummer(tekst("BelastingNummer"));
    rec.ZetGebruikPin(tekst("GebruikPin"));
    rec.ZetVerzendMedium(tekst("VerzendMedium"));
    rec.ZetJaar(getal("Jaar"));
    rec.ZetPeriode(getal("Periode"));
    rec.ZetProgramID(getal("ProgramID"));
    rec.ZetRunnummer(getal("Runnummer"));
    rec.ZetKlantAkkoordVia(getal("KlantAkkoordVia"));
    // The status moment is the time of reading, not something taken from the file.
    const QDateTime nu = QDateTime::currentDateTime();
    rec.ZetStatusDatum(nu.toString(QStringLiteral("ddMMyyyy")));
    rec.ZetStatusTijd(nu.toString(QStringLiteral("HHmm")));
    // Index 1 stands for send status 100 in IndexStatussen.
    rec.ZetStatusIndex(1);
    rec.ZetFoutCode(0);
    rec.ZetToelichting(QString());
    if (rec.GebruikPin() == QLatin1String("j")) {
        // At most 22 characters are taken, frame letters included, which leaves room for a PIN of
        // 20. A text shorter than two characters has no complete frame and gives an empty PIN.
        const QString pin = tekst("PinCode").left(22);
        rec.ZetPinCode(pin.size() >= 2 ? pin.mid(1, pin.size() - 2) : QString());
    }
    return true;
}

void VoegStatusregelToeVoorStatusRec(TTavDataModule& dm, const TVerzendStatusRec& rec, int32_t code)
{
    // The period is part of the key of the return: 0 becomes 40 for the first group of kinds, the
    // provisional kinds always use 99, and other kinds get no line at all.
    int32_t periode = rec.Periode();
    if (IsIBofVPBSoort(rec.ProgramID())) {
        if (periode == 0) periode = 40;
    } else if (IsVoorlopigeAanslagSoort(rec.ProgramID()) || IsVoorlopigeAanslagNieuwSoort(rec.ProgramID())) {
        periode = 99;
    } else {
        return;
    }
    const TStatusRecKlant klant =
        KlantEnSoortVanStatusRec(dm, rec.ProgramID(), rec.FiNummer(), rec.BelastingNummer(), rec.BelastingMiddel());
    // An unknown client or a missing return ends the work silently; the caller is not told that no
    // line was added.
    if (klant.KlantID == 0) return;
    const qint32 aangifte = GetAangifteID(dm, klant.KlantID, rec.Jaar(), periode, klant.BelastingSoort, klant.SubNummer);
    if (aangifte == 0) return;
    AddStatusregel(dm, aangifte, static_cast<qint16>(code), rec.StatusDatum(),
                   static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID), rec.Toelichting());
}

}  // namespace rvx
