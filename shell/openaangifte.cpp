/*
 * Keeps the name and folder of the open return for the whole process and reaches the changed and
 * refresh flags through the binding layer's status. Emptying a return first makes sure the stores
 * exist and then clears them one by one. The remaining functions work on texts: file names,
 * captions, and the "/d" and "/f" marks from which a document id is read. The recent list uses the
 * same "/d" reading, so a change in that parsing also changes which entries count as duplicate or
 * invalid.
 */
#include "shell/openaangifte.h"

#include "shell/verzendmedium.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/klantopzoeken.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/varbinding.h"
#include "print/winrtf.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"

#include <QFileInfo>

namespace {

struct TOpenAangifteStaat {
    QString huidigBestand;
    QString huidigeMap;
};

// The static is built on the first call and lives until the program ends, so the references handed
// out by HuidigBestand and HuidigeMap stay valid. A reset assigns into the same object and does
// not replace it.
TOpenAangifteStaat& Staat()
{
    static TOpenAangifteStaat staat;
    return staat;
}

// The document kind of this program's returns.
const QString kToepassing = QStringLiteral("Bswkvk9661");

}  // namespace

QString& HuidigBestand() { return Staat().huidigBestand; }
QString& HuidigeMap() { return Staat().huidigeMap; }
// The two flags are references into BindingStatus, not copies: a write here is at once what the
// binding layer sees.
bool& AangifteGewijzigd() { return BindingStatus().DocumentGewijzigd; }
bool& VerversNodig() { return BindingStatus().GewijzigdSindsVerversen; }

void HerstelOpenAangifte()
{
    Staat() = TOpenAangifteStaat{};
    AangifteGewijzigd() = false;
    VerversNodig() = false;
}

// The name, the folder and the two flags are not reset here; a caller that starts another return
// has to set them itself.
void LeegOpenAangifte()
{
    // The stores exist from here on, also before the person screen made them.
    MaakPersoonRecords();
    MaakRekenvariabelen();
    // Cards are made only once; on later calls the existing ones are just emptied below.
    if (!Kaartenbak().Aangemaakt()) MaakKaarten();

    InitAangifteGegevens();
    WisKaartenbak();
    LeegKaart(HuidigeKaart());
    WisRekenvariabelen();
    Ondernemingen().Leeg();
    Ondernemingen().NieuweOnderneming();
    Investeringsregister().Wis();
    // Persons 0 and 1 each have their own report name, and both are blanked.
    for (int persoon = 0; persoon <= 1; ++persoon) ZetVerzendverslagBestand(persoon, QString());
    // The editor documents of the last print hold this return's text.
    WinRtf().WisDocumenten();
    VerzendGegevens() = TVerzendGegevens();
}

QString ZonderExtensie(const QString& naam, const QString& extensie, bool conversie)
{
    if (conversie) {
        // The suffix is the part after the last point of the file name, so a point in a folder
        // name does not count: "jan.oud.A22" becomes "jan.oud". The extra 1 removes the point
        // itself. A name ending in a point has an empty suffix and stays whole.
        const QFileInfo info(naam);
        if (info.suffix().isEmpty()) return naam;
        return naam.left(naam.size() - info.suffix().size() - 1);
    }
    // Without this test the tail would be a bare "." and a name ending in a point would lose it.
    if (extensie.isEmpty()) return naam;
    const QString staart = QLatin1Char('.') + extensie;
    if (naam.endsWith(staart, Qt::CaseInsensitive)) return naam.left(naam.size() - staart.size());
    return naam;
}

QString BackupExtensie(const QString& extensie) { return extensie.left(3) + QLatin1Char('$'); }

bool ControleerBestandsnaam(const QString& naam)
{
    if (naam.isEmpty()) {
        ToonMelding(QStringLiteral("U heeft geen bestandsnaam opgegeven"), TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // Only the last component counts: a point in a folder name is allowed.
    for (qsizetype i = naam.size() - 1; i >= 0; --i) {
        const QChar c = naam.at(i);
        if (c == u'.') {
            ToonMelding(QStringLiteral("U kunt geen punten in de bestandsnaam gebruiken"), TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        // The walk runs from the end and stops at the first separator: "C:\map.1\jan" passes,
        // "C:\map\jan.1" does not.
        if (c == u':' || c == u'\\' || c == u'/') break;
    }
    return true;
}

QString ControleerAangifteNaam(TTavDataModule& dm, const QString& naam, const QString& documentBestandsnaam,
                               const QString& soortDocument)
{
    if (naam.trimmed().isEmpty()) return QStringLiteral("U moet een aangiftenaam opgeven");
    // The look-up uses the document file name; the name as typed serves only for the blank test
    // above.
    if (ZoekDocumentID(dm, documentBestandsnaam, soortDocument, ActieveDocumentFlags()) != 0)
        return QStringLiteral("Aangiftenaam bestaat al.") + QStringLiteral("\n\r") + QStringLiteral("Kies een andere naam.");
    return QString();
}

// The result tells only that "/d" was found, so true can come with id 0 and a caller has to test
// both. "jan.a22/d12" gives 12. The last "/d" counts, as the name in front may contain one too;
// the search is case-sensitive.
bool DocIdUitParameter(const QString& tekst, qint64& id)
{
    id = 0;
    const qsizetype d = tekst.lastIndexOf(QLatin1String("/d"));
    if (d < 0) return false;
    QString cijfers;
    for (qsizetype i = d + 2; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c != u'-' && !(c >= u'0' && c <= u'9')) break;
        cijfers += c;
    }
    try {
        id = TekstNaarInt64(cijfers);
    } catch (const std::exception&) {
        id = 0;  // "-" alone, or more digits than a number holds: no document
    }
    return true;
}

// Each look-up fetches the data module when it is called, not when the set is built. Without a
// module they answer false or 0, which HaalDocID treats as not found.
TDocIdZoeker DataModuleDocIdZoeker()
{
    TDocIdZoeker z;
    z.documentBestaat = [](qint64 id) {
        TTavDataModule* dm = GetDataModule();
        return dm && DocumentBestaat(*dm, id, false);
    };
    z.zoekKlantOpFiscaalNummer = [](const QString& nummer) -> qint32 {
        TTavDataModule* dm = GetDataModule();
        return dm ? ZoekKlantOpFiscaalNummer(*dm, nummer, 1, false) : 0;
    };
    z.zoekActiefDocumentID = [](qint32 klantID) -> qint64 {
        TTavDataModule* dm = GetDataModule();
        return dm ? ZoekActiefDocumentID(*dm, klantID, kToepassing, QString()) : 0;
    };
    return z;
}

bool HaalDocID(const QString& tekst, qint64& id) { return HaalDocID(tekst, id, DataModuleDocIdZoeker()); }

bool HaalDocID(const QString& tekst, qint64& id, const TDocIdZoeker& zoeker)
{
    id = 0;
    try {
        // A "/d" settles the matter: when its document does not exist, "/f" is not tried. The id
        // then still holds the number read, so callers must go by the result.
        if (DocIdUitParameter(tekst, id)) return id != 0 && zoeker.documentBestaat && zoeker.documentBestaat(id);
        const qsizetype f = tekst.lastIndexOf(QLatin1String("/f"));
        if (f < 0) return false;
        QString nummer;
        // Reading stops at the first other character or after nine digits: "/f1234567890" gives
        // "123456789".
        for (qsizetype i = f + 2; i < tekst.size() && nummer.size() < 9; ++i) {
            const QChar c = tekst.at(i);
            if (c < u'0' || c > u'9') break;
            nummer += c;
        }
        if (nummer.isEmpty() || !zoeker.zoekKlantOpFiscaalNummer || !zoeker.zoekActiefDocumentID) return false;
        const qint32 klant = zoeker.zoekKlantOpFiscaalNummer(nummer);
        // For an unknown client the id keeps the 0 set at the start, so the result is false.
        if (klant != 0) id = zoeker.zoekActiefDocumentID(klant);
        return id != 0;
    } catch (const std::exception& e) {
        id = 0;
        ToonMelding(QStringLiteral("Fout in HaalDocID:\r\n") + QString::fromUtf8(e.what()), TMsgDlgType::mtError, mb::OK, 0);
        return false;
    }
}

// ------------------------------------------------------------ recent list

namespace {

// The "/d" id of an entry; 0 when it has none.
qint64 EntryID(const QString& entry)
{
    qint64 id = 0;
    DocIdUitParameter(entry, id);
    return id;
}

}  // namespace

QString RecentEntry(const QString& bestand, qint64 documentID)
{
    return QFileInfo(bestand).fileName() + QStringLiteral("/d") + QString::number(documentID);
}

void ZetRecentVooraan(QStringList& lijst, const QString& entry)
{
    // An empty first entry is a free place: "", "a/d1" becomes "b/d2", "a/d1". Otherwise the list
    // grows by one; it is not cut to a maximum here.
    if (lijst.isEmpty() || !lijst.first().isEmpty()) lijst.prepend(entry);
    else lijst.first() = entry;
}

// Entries without a usable id all count as id 0 and so as each other's duplicates: ids 5, 7, 5, 0,
// 0 leave 5, 7, 0.
void VerwijderDubbeleBestandsnamen(QStringList& lijst)
{
    for (qsizetype i = 0; i + 1 < lijst.size(); ++i) {
        const qint64 id = EntryID(lijst.at(i));
        // Running backwards keeps the positions still to be visited unchanged after a removal.
        for (qsizetype j = lijst.size() - 1; j > i; --j)
            if (EntryID(lijst.at(j)) == id) lijst.removeAt(j);
    }
}

void VerwijderOngeldigeBestandsnamen(QStringList& lijst, const std::function<bool(qint64)>& documentBestaat)
{
    for (qsizetype i = lijst.size() - 1; i >= 1; --i) {
        // This reference points into the list and may not be used after removeAt.
        const QString& entry = lijst.at(i);
        qint64 id = 0;
        const bool metID = DocIdUitParameter(entry, id);
        // Without a look-up function every entry but the first is removed.
        if (entry.isEmpty() || !metID || !documentBestaat || !documentBestaat(id)) lijst.removeAt(i);
    }
}

QString CaptionTekst(const QString& titel, const QString& versie, const QString& bestand, bool alleenLezen,
                     int vergrendeling)
{
    QString caption = titel + QLatin1Char(' ') + versie;
    caption += bestand.isEmpty() ? QStringLiteral("  (naamloos)") : QStringLiteral("  ") + bestand;
    // The lock code counts only for a read-only return, and a code other than 0, 1 or 2 adds no
    // text.
    if (alleenLezen) {
        switch (vergrendeling) {
        case 0: caption += QStringLiteral(" (Vergrendeld)"); break;
        case 1: caption += QStringLiteral(" (Uitgenomen)"); break;
        case 2: caption += QStringLiteral(" (In gebruik)"); break;
        default: break;
        }
    }
    return caption;
}
