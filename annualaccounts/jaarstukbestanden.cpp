/*
 * Keeps an enterprise's annual accounts in a file of their own and remembers in the link record
 * which file that is. BepaalJaarstukPad turns that record into a path; opening reads the file into
 * JaarstukStream and saving writes the stream back. KoppelStatus connects the two: opening sets
 * it, and saving refuses to write when it says there is no link or no file was found. Pointing the
 * record at another file may also rename that file, and the record is put back when the rename
 * cannot be done.
 */
#include "annualaccounts/jaarstukbestanden.h"

#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Set when a read-only file is loaded without being unlocked, or when the return is being locked.
// Saving tests for the range 2 to 4, so this state falls under its read-only handling.
constexpr int KoppelingAlleenLezen = 3;

// Drops one trailing separator of either kind, so that two folders can be compared whether or not
// they were written with a closing slash.
QString Map(const QString& pad)
{
    const QString map = GeefPad(pad);
    return map.endsWith(QLatin1Char('/')) || map.endsWith(QLatin1Char('\\')) ? map.chopped(1) : map;
}

// Canonical paths resolve symbolic links and "..", so two spellings of one file match. A missing
// file gives an empty path, so at least one of the two must exist: two missing files would compare
// as equal.
bool ZelfdeBestand(const QString& a, const QString& b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString JaarstukNaamVanOnderneming(const TOnderneming& onderneming, const QString& aangifteNaam)
{
    const QString bestand = onderneming.Link.Tekst(olr::Bestandsnaam, 40);
    // An empty name and "*" both lead to the return's own file, so either gives the same document
    // name.
    const QString naam = !bestand.isEmpty() && bestand != QLatin1String("*")
                             ? MaakJaarstukBestandsnaam(bestand, 40)
                             : GeefBestandsnaam(AangifteJaarstukBestand(aangifteNaam));
    return naam.trimmed().toLower();
}

QString JaarstukDocumentOmschrijving(const TOnderneming& onderneming)
{
    return onderneming.Naam().trimmed() + QStringLiteral(" - Jaarstukken ") + QStringLiteral("2021");
}

QString VrijeJaarstukDocumentnaam(const QString& naam, const std::function<bool(const QString&)>& bestaat)
{
    const QString eerste = MaakJaarstukBestandsnaam(naam, 40);
    if (!bestaat(eerste)) return eerste;
    // The two digits of the counter need room within the 40 characters: 38 + 2 = 40. When the name
    // for "bakker" is taken, the first candidate is "bakker02" plus the extension.
    const QString stam = VerwijderExtensie(eerste).left(38);
    for (int teller = 2; teller <= 99; ++teller) {
        const QString kandidaat = stam + QStringLiteral("%1").arg(teller, 2, 10, QLatin1Char('0')) + JaarstukExtensie();
        if (!bestaat(kandidaat)) return kandidaat;
    }
    return stam + QStringLiteral("99") + JaarstukExtensie();
}

bool ZetJaarstukKoppeling(const QString& pad, ib::TRecordBytes& link, const QString& aangifteNaam,
                          const QString& aangifteMap)
{
    // The record is changed before it is known whether the file can be renamed; this copy undoes
    // the change when it cannot.
    const ib::TRecordBytes vorige = link;
    // Compared without extension, so a file beside the return with the return's own name counts as
    // its own file whatever its extension.
    if (ZelfdePad(VerwijderExtensie(pad), aangifteNaam)) {
        link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
        link.ZetByte(olr::EigenMap, 0);
        link.ZetTekst(olr::Map, 128, QString());
    } else {
        link.ZetTekst(olr::Bestandsnaam, 40, MaakJaarstukBestandsnaam(GeefBestandsnaam(pad), 40).left(40));
        const QString map = Map(pad);
        // The file lies in the return's folder, so no folder is stored and the link stays valid
        // when the return and the file move together.
        if (IsZelfdePad(map, Map(aangifteMap + QLatin1Char('/')))) {
            link.ZetByte(olr::EigenMap, 0);
            link.ZetTekst(olr::Map, 128, QString());
        } else {
            link.ZetTekst(olr::Map, 128, map.left(128));
            link.ZetByte(olr::EigenMap, 1);
            ErrorMessage(QStringLiteral("Het jaarstukkenbestand staat in een ander opslaggebied als de \r\n"
                                        "aangifte. Als u de aangifte plus jaarstukkenbestand op een \r\n"
                                        "andere plaats neerzet dient u het jaarstukkenbestand opnieuw \r\n"
                                        "te koppelen."),
                         TMsgDlgType::mtWarning, mb::OK, false, 0);
        }
    }
    // Worked out from the record as just filled in, so this is the name the file must have for
    // later calls to find it.
    const QString doel = BepaalJaarstukPad(link, aangifteNaam, aangifteMap);
    // There is nothing to rename when the file is missing or already has the right name; the new
    // link then stands. The canonical comparison must come before the test below, which would
    // otherwise take the same file, reached by another path, for a different one.
    if (!QFileInfo::exists(pad) || doel == pad || ZelfdeBestand(pad, doel)) return true;
    // Another annual-accounts file under the new name is never overwritten.
    if (QFileInfo::exists(doel)) {
        link = vorige;
        ErrorMessage(QStringLiteral("Het jaarstukkenbestand kan niet worden gekoppeld: ") + doel +
                         QStringLiteral(" bestaat al."),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    if (!QFile::rename(pad, doel)) {
        link = vorige;
        ErrorMessage(QStringLiteral("Het jaarstukkenbestand kan niet worden hernoemd naar ") + doel,
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    return true;
}

bool OpenJaarstukBestand(TOnderneming& onderneming, const QString& aangifteNaam, const QString& aangifteMap,
                         bool vorigJaar, bool ontgrendelen)
{
    // A function because the path is needed again after the link record changes. For last year
    // only the closing extension is exchanged, so "bakker" with the usual extension becomes
    // "bakker.a21w"; a name with another extension stays as it is.
    auto bepaalPad = [&] {
        QString p = BepaalJaarstukPad(onderneming.Link, aangifteNaam, aangifteMap);
        // Last year's annual accounts carry last year's extension.
        if (vorigJaar && p.endsWith(JaarstukExtensie(), Qt::CaseInsensitive))
            p = p.chopped(JaarstukExtensie().size()) + QStringLiteral(".a") + QStringLiteral("21") + QStringLiteral("w");
        return p;
    };
    QString pad = bepaalPad();
    if (pad.isEmpty()) {
        onderneming.KoppelStatus = ond::KoppelingGeen;
        return false;
    }
    if (!QFileInfo::exists(pad)) {
        // Since no file exists at this path, the call renames nothing and returns true; it only
        // rewrites the link record in its normal form. That can yield a different path, hence the
        // second look. The rewritten record stays, even if the file is still not found.
        ZetJaarstukKoppeling(pad, onderneming.Link, aangifteNaam, aangifteMap);
        pad = bepaalPad();
    }
    QFile bestand(pad);
    // A file that exists but cannot be opened is reported in the same way as a missing one.
    if (!bestand.exists() || !bestand.open(QIODevice::ReadOnly)) {
        onderneming.KoppelStatus = ond::KoppelingNietGevonden;
        QString melding = QStringLiteral("Jaarstukkenbestand niet gevonden:\n\r") + pad;
        if (!vorigJaar)
            melding += QStringLiteral("\r\n") + QStringLiteral("U kunt op zoek gaan naar het juiste jaarstukkenbestand en dit ") +
                       QStringLiteral("\r\n") + QStringLiteral("met de hand koppelen in de rubriek Overzicht jaarstukken. ");
        ErrorMessage(melding, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    onderneming.JaarstukStream = bestand.readAll();
    onderneming.KoppelStatus = ond::KoppelingGekoppeld;
    // Unlocking removes the attribute and leaves the state at linked, so a later save writes the
    // file. Otherwise the state becomes read-only and a later save leaves the file alone as long
    // as the attribute is set.
    if (IsAlleenLezen(pad) == 1) {
        if (ontgrendelen)
            VerwijderBestandsKenmerken(pad, kenmerk::AlleenLezen);
        else
            onderneming.KoppelStatus = KoppelingAlleenLezen;
    }
    return true;
}

bool BewaarJaarstukBestand(TOnderneming& onderneming, const QString& aangifteNaam, const QString& aangifteMap,
                           bool conversie, bool vergrendelen)
{
    // Works on a copy of the state: the enterprise gets the new value only after the early returns
    // below, just before writing.
    int status = onderneming.KoppelStatus;
    if (status == ond::KoppelingGeen || status == ond::KoppelingNietGevonden) return false;
    ib::TRecordBytes& link = onderneming.Link;
    if (link.Tekst(olr::Bestandsnaam, 40).isEmpty()) {
        if (QFileInfo::exists(AangifteJaarstukBestand(aangifteNaam))) {
            // The return's own annual-accounts file belongs to another
            // enterprise: these annual accounts need a name of their own.
            while (!VraagNieuweJaarstukken(onderneming)) {
                // Reached when the dialog gave no name. Yes shows the dialog again; No gives up
                // and sets the state to not found, so that later saves stop at the first test
                // instead of asking again.
                const int antwoord = ErrorMessage(
                    QStringLiteral("De jaarstukken bevatten gegevens.\r\nWilt u de jaarstukken opslaan?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No, false, 0);
                // Without the dialog a Yes could not lead anywhere either.
                if (antwoord != mr::Yes || !NieuweJaarstukkenDiensten().dialoog) {
                    onderneming.KoppelStatus = ond::KoppelingNietGevonden;
                    return false;
                }
            }
            // The dialog receives the enterprise and may have changed its state, so the copy is
            // refreshed.
            status = onderneming.KoppelStatus;
        } else {
            link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
            link.ZetByte(olr::EigenMap, 0);
            link.ZetTekst(olr::Map, 128, QString());
        }
    }
    if (conversie) {
        const QString bestaand = BepaalJaarstukPad(link, aangifteNaam, aangifteMap);
        if (QFileInfo::exists(bestaand) &&
            ErrorMessage(QStringLiteral("Het jaarstukkenbestand ") + link.Tekst(olr::Bestandsnaam, 40) +
                             QStringLiteral(" is al aanwezig:") + QStringLiteral("\r\n") + bestaand + QStringLiteral("\r\n") +
                             QStringLiteral("Wilt u dit jaarstukkenbestand overschrijven? "),
                         TMsgDlgType::mtWarning, mb::Yes | mb::No, false, 0) != mr::Yes)
            return true;
    }
    // A file of an older name: the new name now, the old file removed only
    // once the new one is written.
    QString oudBestand;
    // Kept to restore the link record if writing fails.
    const QString naam = link.Tekst(olr::Bestandsnaam, 40);
    // "*" stands for the return's own file and has no extension to compare; without this exception
    // it would be replaced by a made-up name. The old path must be determined before the record
    // gets its new name.
    if (naam != QLatin1String("*") && GeefExtensie(naam).compare(JaarstukExtensie(), Qt::CaseInsensitive) != 0) {
        oudBestand = BepaalJaarstukPad(link, aangifteNaam, aangifteMap);
        link.ZetTekst(olr::Bestandsnaam, 40, MaakJaarstukBestandsnaam(naam, 40));
    }
    const QString pad = BepaalJaarstukPad(link, aangifteNaam, aangifteMap);
    // The user has agreed to overwrite or there was no file yet, so the read-only state must not
    // stop a conversion at the next test.
    if (conversie && status == KoppelingAlleenLezen) status = ond::KoppelingGekoppeld;
    if (status >= 2 && status <= 4 && IsAlleenLezen(pad) == 1) return true;
    // Comes after the read-only test on purpose: the state that locking sets must not itself cause
    // the file to be skipped, because it still has to be written once.
    if (vergrendelen) status = KoppelingAlleenLezen;
    onderneming.KoppelStatus = status;
    QString reden;
    if (!SchrijfBestandVeilig(pad, onderneming.JaarstukStream, TBestandsToegang::Prive, reden)) {
        link.ZetTekst(olr::Bestandsnaam, 40, naam);
        onderneming.KoppelStatus = ond::KoppelingNietGevonden;
        ErrorMessage(QStringLiteral("Fout bij opslaan jaarstukken:\r\n") + reden, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    // The attribute is set after writing, since it would otherwise stand in the way of replacing
    // the file.
    if (status >= 2 && status <= 4) PlaatsBestandsKenmerken(pad, kenmerk::AlleenLezen);
    // The comparison with the new path prevents the file just written from being deleted.
    if (!oudBestand.isEmpty() && oudBestand != pad && QFileInfo::exists(oudBestand)) WisBestand(oudBestand);
    return true;
}
