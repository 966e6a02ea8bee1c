/*
 * Loads, shows and stores documents, and keeps the rows that tie them to clients, to sub-documents
 * and to their counterpart in a conversion. Showing runs from LaadDocument to a file in a private
 * temporary folder, remembered with its document ID so that StoreDocumentInDatabase can preselect
 * it later. Storing settles which record the chosen file belongs to, after which
 * BergBestandAlsDocument writes the document and its links in one transaction. Dialogs are reached
 * through registered callbacks. Operations started by the user catch exceptions and show them,
 * while most helpers below them throw.
 */
#include "database/documentkoppelingen.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documentclaims.h"
#include "database/documentgroepen.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// One set for the whole program, made at first use. Its callbacks are empty until they are
// registered, so each is tested before it is called.
TDocumentKeuzeDiensten& KeuzeDiensten()
{
    static TDocumentKeuzeDiensten diensten;
    return diensten;
}

// The documents shown in this run: a private folder (0700) and the pairs of
// temporary file and document ID. It hangs on the data module and ends with
// it, removing the folder.
class TGetoondeDocumenten : public QObject {
public:
    explicit TGetoondeDocumenten(QObject* ouder) : QObject(ouder) {}
    // The folder is made at the first request, so a run that shows nothing leaves no folder
    // behind; later calls return the same path. QTemporaryDir replaces the XXXXXX with characters
    // that make the name unique.
    QString Map()
    {
        if (!m_map) {
            m_map = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ib2021-documenten-XXXXXX"));
            if (!m_map->isValid())
                throw ETavFout(QStringLiteral("Tijdelijke map kan niet worden aangemaakt: ") + m_map->errorString());
            QFile::setPermissions(m_map->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        return m_map->path();
    }
    // One entry for each time a document was shown, in that order; entries are not removed, so a
    // document may occur more than once.
    std::vector<std::pair<QString, qint64>> paren;

private:
    std::unique_ptr<QTemporaryDir> m_map;
};

// The object is found among the children of the data module, so each module has its own list and
// folder. The class has no Q_OBJECT macro, hence dynamic_cast and not qobject_cast. The new object
// needs no delete: its parent destroys it.
TGetoondeDocumenten& Getoond(TTavDataModule& dm)
{
    for (QObject* kind : dm.children())
        if (auto* g = dynamic_cast<TGetoondeDocumenten*>(kind))
            return *g;
    return *new TGetoondeDocumenten(&dm);
}

qint64 HuidigeGebruikerID(TTavDataModule& dm) { return ModuleStaat(dm).HuidigeGebruiker.ID; }

// Name for messages: the user's own name, or the user ID of the connection when no name is known.
QString LoginNaam(TTavDataModule& dm)
{
    const QString naam = ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam;
    return naam.isEmpty() ? dm.ConStrInfo().UserID : naam;
}

// The extension a shown document gets from its kind, without its dot. Only
// these kinds name a file type; any other kind (an archive stored as
// "BLOB" among them) keeps the name's own extension.
QString ExtensieVanSoort(const QString& soort)
{
    static const std::pair<const char*, const char*> soorten[] = {
        {"PDF_tekst", "pdf"}, {"RTF-tekst", "rtf"}, {"Word-document", "doc"}, {"ASCII-tekst", "txt"}};
    // The comparison is exact: "PDF_tekst" gives "pdf", while "pdf_tekst" gives an empty string
    // and so leaves the name as it is.
    for (const auto& [code, extensie] : soorten)
        if (soort == QLatin1String(code))
            return QLatin1String(extensie);
    return {};
}

// Writes the content to the path (0600) through a temporary name in the
// same folder, so that no half-written file is opened.
void SchrijfPrivebestand(const QString& pad, const QByteArray& inhoud)
{
    QString fout;
    // The failure text comes back in fout and is turned into an exception, which ShowDocument
    // shows to the user.
    if (!SchrijfBestandVeilig(pad, inhoud, TBestandsToegang::Prive, fout))
        throw ETavFout(QStringLiteral("Bestand ") + pad + QStringLiteral(" kan niet worden geschreven: ") + fout);
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

// Replaces the whole set, so a callback left empty in a later registration is gone.
void RegistreerDocumentKeuzeDiensten(TDocumentKeuzeDiensten diensten) { KeuzeDiensten() = std::move(diensten); }

const TDocumentKeuzeDiensten& DocumentKeuzeDiensten() { return KeuzeDiensten(); }

QString DocumentKiesTitel() { return QStringLiteral("Kies bestand"); }

QString DocumentKiesFilter()
{
    // Names and patterns must alternate, because MaakBestandKiesDialoog pairs them by position;
    // the first pair is the one selected when the dialog opens.
    return QStringLiteral("Tekst|*.pdf;*.rtf;*.txt;*.doc;*.docx|Excel|*.xls;*.xlsx|Powerpoint|*.ppt;*.pptx;*.pps;*.ppsx|"
                          "Webpaginas|*.htm;*.html|Verzendbestanden|*.xml;*.xbrl;*.edi");
}

// ---- client links ----

void CreateKlantenDocumentenRec(TTavDataModule& dm, qint32 klantID, qint64 documentID, const QString& kenmerk)
{
    // Both IDs must be set: the condition builder leaves out a condition on 0, so the query below
    // would find the link of another client or document and change it.
    if (klantID == 0)
        throw ETavFout(QStringLiteral("CreateKlantenDocumentenRec:KlantID=0"));
    if (documentID == 0)
        throw ETavFout(QStringLiteral("CreateKlantenDocumentenRec:DocID=0"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    query.ZetTabel(QStringLiteral("TavKlantenDocumenten"));
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("DocumentID")});
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavKlantenDocumenten") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("DocumentID"), documentID)})));
    // An empty kenmerk is stored as NULL. ZoekKlantDocumentID treats NULL and '' alike, so both
    // forms are found again.
    const QVariant nieuwKenmerk = kenmerk.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(kenmerk);
    if (!query.Eof()) {
        const QVariant oud = query.Waarde(QStringLiteral("Kenmerk"));
        // NULL equals an empty kenmerk, and "1" equals "1". A stored '' is not taken as equal to
        // an empty kenmerk, so such a row is written once more and then holds NULL.
        const bool zelfdeKenmerk = oud.isNull() ? kenmerk.isEmpty() : oud.toString() == kenmerk && !kenmerk.isEmpty();
        // An active link with the same kenmerk is left untouched. A link with another flag goes on
        // to Edit and becomes active again, so linking twice does not make a second row.
        if (GetIntVeld(query, QStringLiteral("Flag")) == 1 && zelfdeKenmerk)
            return;
        query.Edit();
    } else {
        query.Append();
        query.ZetVeld(QStringLiteral("KlantID"), klantID);
        query.ZetVeld(QStringLiteral("DocumentID"), documentID);
    }
    rijhulp::SchrijfRij(query, [&] {
        query.ZetVeld(QStringLiteral("Flag"), 1);
        query.ZetVeld(QStringLiteral("Kenmerk"), nieuwKenmerk);
    });
}

bool DeleteKlantenDocumentenRec(TTavDataModule& dm, qint32 klantID, qint64 documentID)
{
    if (klantID == 0)
        throw ETavFout(QStringLiteral("DeleteKlantenDocumentenRec: KlantID=0"));
    if (documentID == 0)
        throw ETavFout(QStringLiteral("DeleteKlantenDocumentenRec: DocID=0"));
    // Removes the link row itself, where ZetDocumentFlag only changes its flag. The checks on 0
    // above keep a dropped condition from deleting the links of all clients or all documents.
    return dm.ExecSQL(QStringLiteral(" DELETE FROM TavKlantenDocumenten") +
                          MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                     MaakIntGelijk(QStringLiteral("DocumentID"), documentID)})),
                      true);
}

int TelKlantenVanDocument(TTavDataModule& dm, qint64 documentID)
{
    if (documentID == 0)
        return 0;
    // Only links with Flag 1 count, so links that were switched off along with a deleted document
    // are left out.
    return dm.TelRecords(QStringLiteral("TavKlantenDocumenten"),
                         MaakAndConditie({MaakIntGelijk(QStringLiteral("DocumentID"), documentID),
                                          MaakIntGelijk(QStringLiteral("Flag"), 1)}));
}

qint32 KlantNaSamenvoeging(TTavDataModule&, qint32 klantID, qint64 documentID, const QString& kenmerk)
{
    // Answers which client took over the document. Suppose client 10 is inactive and the document
    // has a link with this kenmerk to active client 25: the answer is 25. While 10 is still
    // active, NOT EXISTS fails for every row and the answer is 0. With several candidates the
    // lowest client ID is returned.
    if (klantID == 0 || documentID == 0)
        return 0;
    // One question: the client is no longer active, and the document's link
    // of that kind names another client that is.
    TTavDataSet q(cursorsoort::Vooruit,
                  QStringLiteral(" SELECT TavKlantenDocumenten.KlantID\r\n FROM ") +
                      MaakJoin(QStringLiteral("TavKlantenDocumenten"), joinsoort::Inner, QStringLiteral("TavKlanten"),
                               QStringLiteral("TavKlanten.ID = TavKlantenDocumenten.KlantID")) +
                      MaakWhere(MaakAndConditie(
                          {MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.DocumentID"), documentID),
                           MaakStrGelijk(QStringLiteral("TavKlantenDocumenten.Kenmerk"), kenmerk, true),
                           MaakIntOngelijk(QStringLiteral("TavKlantenDocumenten.KlantID"), klantID),
                           QStringLiteral("TavKlanten.Flag = 1"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM TavKlanten oud WHERE oud.ID = ") +
                               QString::number(klantID) + QStringLiteral(" AND oud.Flag = 1)")})) +
                      MaakOrderBy(QStringLiteral("TavKlantenDocumenten.KlantID")));
    return q.Eof() ? 0 : rijhulp::Int(q, QStringLiteral("KlantID"));
}

// ---- loading and showing ----

bool LaadDocument(TTavDataModule& dm, qint64 documentID, QByteArray& stream, bool ookVerwijderd, QString& melding,
                  bool claim, TTavDocumentRec& rec)
{
    // Every failure comes back as false with a text in melding, exceptions included. The order is
    // fixed: the record first, as it names the group, then the right to that group, then the
    // claim, and the content last.
    melding.clear();
    bool geclaimd = false;
    try {
        if (!GetDocument(dm, documentID, rec, ookVerwijderd)) {
            melding = QStringLiteral("Openen document: document niet gevonden (ID = ") + QString::number(documentID) +
                      QLatin1Char(')');
            return false;
        }
        // Tested before the claim, so a user without rights to the group does not claim the
        // document and block others.
        if (!HeeftRechtOpDocumentgroep(dm, rec.Blobtabel)) {
            melding = LoginNaam(dm) + QStringLiteral(" heeft geen rechten op de documentgroep ") +
                      GetDocumentgroepNaam(rec.Blobtabel);
            return false;
        }
        if (claim) {
            qint64 houder = 0;
            // On a refusal houder holds the ID of the user who has the document, for the message.
            if (!LockDocument(dm, documentID, HuidigeGebruikerID(dm), houder)) {
                melding = QStringLiteral("Het document ") + rec.Bestandsnaam + QStringLiteral(" is in gebruik bij ") +
                          GetGebruikersNaam(dm, houder);
                return false;
            }
            // Set only after this call obtained the claim; the earlier returns leave nothing to
            // give back.
            geclaimd = true;
        }
        if (!LeesBlobInStream(dm, rec.Blobtabel, rec.BlobID, stream)) {
            melding = QStringLiteral("Fout bij openen document ") + rec.Bestandsnaam + QStringLiteral(": ") + CRLF +
                      dm.LaatsteFout();
        } else {
            // The claim stays in force on success, so a caller that passed claim has to release it
            // with VrijgevenDocument.
            return true;
        }
    } catch (const std::exception& e) {
        melding = Tekst(e);
    }
    // The content could not be read: the claim made here is given back, so
    // the document does not stay claimed by this user.
    if (geclaimd) {
        try {
            // Releasing may itself fail. That text is added to the first one, so the real cause of
            // the failure stays visible.
            VrijgevenDocument(dm, documentID);
        } catch (const std::exception& e) {
            melding += CRLF + Tekst(e);
        }
    }
    return false;
}

// Makes a stored name usable as a single file name inside a folder. The steps for
// "..\map\.brief.pdf" are: keep what follows the last separator, ".brief.pdf", drop unprintable
// characters, trim, and remove leading dots, which gives "brief.pdf". A name of only dots ends up
// empty and becomes "document".
QString VeiligeBestandsnaam(const QString& naam)
{
    QString basis = naam;
    // Both separators count on every platform, since a name stored on Windows may contain a
    // backslash that is an ordinary character elsewhere. lastIndexOf gives -1 when there is none,
    // so the larger value is the last separator of either sort.
    const qsizetype scheiding = std::max(basis.lastIndexOf(QLatin1Char('/')), basis.lastIndexOf(QLatin1Char('\\')));
    if (scheiding >= 0)
        basis = basis.mid(scheiding + 1);
    QString schoon;
    for (const QChar c : basis)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Format)
            schoon += c;
    schoon = schoon.trimmed();
    while (schoon.startsWith(QLatin1Char('.')))
        schoon.remove(0, 1);
    return schoon.isEmpty() ? QStringLiteral("document") : schoon;
}

// Decides whether ShowDocument hands a file to the desktop. Dots and case are ignored, so ".PDF"
// is accepted; an extension that is not in the list, such as "exe" or an empty one, is refused and
// leads to saving instead.
bool IsTeOpenenExtensie(const QString& extensie)
{
    static const QStringList bekend{QStringLiteral("pdf"),  QStringLiteral("rtf"),  QStringLiteral("txt"),
                                    QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"),
                                    QStringLiteral("xlsx"), QStringLiteral("ppt"),  QStringLiteral("pptx"),
                                    QStringLiteral("pps"),  QStringLiteral("xml"),  QStringLiteral("xbrl"),
                                    QStringLiteral("edi"),  QStringLiteral("htm"),  QStringLiteral("html")};
    QString ext = extensie.trimmed().toLower();
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return bekend.contains(ext);
}

// Creates the folder when no document has been shown yet.
QString GetoondeDocumentenMap(TTavDataModule& dm) { return Getoond(dm).Map(); }

void ShowDocument(TTavDataModule& dm, qint64 documentID)
{
    try {
        QByteArray inhoud;
        QString melding;
        TTavDocumentRec rec;
        // Showing does not claim the document, so it can be looked at while another user has it in
        // use. Deleted documents are not shown.
        if (!LaadDocument(dm, documentID, inhoud, false, melding, false, rec)) {
            FoutMelding(melding);
            return;
        }
        // The file gets the extension of its kind; another kind keeps the
        // name's own.
        QString naam = VeiligeBestandsnaam(rec.Bestandsnaam);
        const QString soortExt = ExtensieVanSoort(rec.SoortDocument);
        // Only the part after the last dot is replaced: "jaar.2020.txt" of kind "PDF_tekst"
        // becomes "jaar.2020.pdf", while "Brief.PDF" stays as it is because case is ignored. If
        // nothing precedes the dot, the extension is added to the whole name.
        if (!soortExt.isEmpty() && QFileInfo(naam).suffix().compare(soortExt, Qt::CaseInsensitive) != 0)
            naam = QFileInfo(naam).completeBaseName().isEmpty() ? naam + QLatin1Char('.') + soortExt
                                                                 : QFileInfo(naam).completeBaseName() + QLatin1Char('.') + soortExt;
        TGetoondeDocumenten& getoond = Getoond(dm);
        const QString pad = getoond.Map() + QLatin1Char('/') + naam;
        // Judged on the final name, after the kind has set the extension, because that is the name
        // the desktop would go by.
        if (!IsTeOpenenExtensie(QFileInfo(naam).suffix())) {
            // Not a kind the desktop may open: the user may save it instead.
            if (!KeuzeDiensten().kiesOpslaanAls)
                return;
            const QString doel = KeuzeDiensten().kiesOpslaanAls(naam);
            // A copy saved this way is not added to the list of shown files, so it is not offered
            // later as the file to store. An empty path means the user cancelled.
            if (!doel.isEmpty())
                SchrijfPrivebestand(doel, inhoud);
            return;
        }
        SchrijfPrivebestand(pad, inhoud);
        // Recorded after the file was written and before it is opened, so the path stays known
        // even when no program could be started.
        getoond.paren.emplace_back(pad, documentID);
        const int code = OpenMetShell(pad);
        // Any code other than 0 is a failure to open; the path is shown so that the user can still
        // find the file.
        if (code != 0)
            FoutMelding(ShellFoutTekst(code) + CRLF + pad);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ShowDocument: ") + CRLF + Tekst(e));
    }
}

bool GetGetoondBestand(TTavDataModule& dm, qint64 documentID, QString& pad)
{
    pad.clear();
    for (const auto& [bestand, id] : Getoond(dm).paren)
        if (id == documentID) {
            // The first time the document was shown counts. pad keeps this path even when the file
            // has gone and the answer is false; StoreDocumentInDatabase uses only the path, which
            // then still gives the dialog its folder.
            pad = bestand;
            break;
        }
    return !pad.isEmpty() && QFileInfo::exists(pad);
}

// ---- storing files ----

bool ZoekBestaandDocument(TTavDataModule&, TTavDocumentRec& rec, const QList<qint32>& klantIDs, qint64 hoofdDocumentID)
{
    // The search starts from all documents with the name, and each filter that is given narrows it
    // through a join. A document linked to any one of the clients is enough; with a main document
    // it must also be one of its sub-documents.
    QString bron = QStringLiteral("TavDocumenten");
    QStringList condities{MaakStrGelijk(QStringLiteral("TavDocumenten.Bestandsnaam"), rec.Bestandsnaam, true)};
    if (!klantIDs.isEmpty()) {
        bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                        QStringLiteral("TavDocumenten.ID = TavKlantenDocumenten.DocumentID"));
        QList<qint64> ids;
        // Widened to 64 bits because MaakInConditieInts takes its IDs that way.
        for (qint32 id : klantIDs)
            ids << id;
        condities << MaakInConditieInts(QStringLiteral("TavKlantenDocumenten.KlantID"), ids);
    }
    if (hoofdDocumentID != 0) {
        bron = MaakJoin(bron, joinsoort::Inner, QStringLiteral("TavSubDocumenten"),
                        QStringLiteral("TavDocumenten.ID = TavSubDocumenten.SubDocumentID"));
        condities << MaakIntGelijk(QStringLiteral("TavSubDocumenten.HoofdDocumentID"), hoofdDocumentID);
    }
    // Active documents first, so that an active document of the name is
    // found (and asked about) even when a deleted one has the same name.
    TTavDataSet rijen(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavDocumenten.ID, TavDocumenten.Flag\r\n FROM ") + bron +
                          MaakWhere(MaakAndConditie(condities)) +
                          QStringLiteral("\r\n ORDER BY CASE WHEN TavDocumenten.Flag = 0 THEN 1 ELSE 0 END, TavDocumenten.ID"));
    // Only the first row is used. If ID 8 is deleted and ID 12 is active, the CASE puts 12 first,
    // and the answer is true with rec.ID 12.
    if (rijen.Eof())
        return false;
    const qint64 id = GetIntVeld(rijen, QStringLiteral("ID"));
    // The document found is the one being stored, so there is no clash.
    if (id == rec.ID)
        return false;
    // rec changes even when the answer is false. With only the deleted ID 8, rec.ID becomes 8 and
    // the result is false; StoreDocumentInDatabase recognises a name in the recycle bin by that
    // combination.
    rec.Nieuw = false;
    rec.ID = id;
    return GetIntVeld(rijen, QStringLiteral("Flag")) != 0;
}

bool BergBestandAlsDocument(TTavDataModule& dm, const QString& bestandspad, TTavDocumentRec& rec,
                            const QList<qint32>& klantIDs, qint64 hoofdDocumentID, QString& bestandsdatum)
{
    bestandsdatum.clear();
    const QFileInfo info(bestandspad);
    // A missing file is the one case answered with false; errors while storing come as exceptions.
    if (!info.isFile())
        return false;
    // A new document keeps a name already chosen for it, such as "brief#02.pdf" for the file
    // "brief.pdf". An existing document takes the name of the file.
    if (rec.Bestandsnaam.isEmpty() || !rec.Nieuw)
        rec.Bestandsnaam = info.fileName();
    const QDateTime gewijzigd = info.lastModified();
    if (gewijzigd.isValid()) {
        const TDatumTijd moment = QDateTimeNaarDatumTijd(gewijzigd);
        bestandsdatum = DatumNaarTekst(moment);
        // Only a new document takes the file's time as its date of entry; overwriting leaves the
        // original date. The caller gets the file date as text in both cases.
        if (rec.Nieuw)
            rec.DatumInvoer = moment;
    }
    rijhulp::InTransactie(dm, [&] {
        // Has to come first: a new document gets its ID here, and the links below need it.
        BergDocumentUitBestand(dm, bestandspad, rec);
        // The kenmerk is the client's position in the list: clients 31 and 47 get "0" and "1". A
        // client that occurs twice keeps one link, with the later position. An ID of 0 throws and
        // ends the whole store.
        for (qsizetype i = 0; i < klantIDs.size(); ++i)
            CreateKlantenDocumentenRec(dm, klantIDs[i], rec.ID, QString::number(i));
        RegistreerDocumentGebruik(dm, rec.ID, HuidigeGebruikerID(dm));
        if (hoofdDocumentID != 0)
            KoppelSubDocument(dm, hoofdDocumentID, rec.ID);
    });
    return true;
}

bool StoreDocumentInDatabase(TTavDataModule& dm, qint64& documentID, const QList<qint32>& klantIDs,
                             qint64 hoofdDocumentID, QString& bestandsdatum)
{
    bestandsdatum.clear();
    try {
        TTavDocumentRec bewaard;
        // A deleted document is found as well. An ID that no longer exists is treated like 0, so
        // the file becomes a new document or replaces one of the same name.
        const bool heeftBewaard = documentID != 0 && GetDocument(dm, documentID, bewaard, true);
        QString startBestand;
        // If the document was shown in this run, its temporary file is preselected, so that a copy
        // the user edited can be stored again directly.
        if (heeftBewaard)
            GetGetoondBestand(dm, documentID, startBestand);
        if (!KeuzeDiensten().kiesBestand)
            return false;
        const QString gekozen = KeuzeDiensten().kiesBestand(DocumentKiesTitel(), DocumentKiesFilter(), startBestand);
        if (gekozen.isEmpty())
            return false;
        const QString naam = QFileInfo(gekozen).fileName();

        TTavDocumentRec rec;
        // Choosing a file with the document's own name, case aside, means a new version of it: the
        // record and its storage table are kept and nothing is asked.
        if (heeftBewaard && bewaard.ID != 0 && naam.compare(bewaard.Bestandsnaam, Qt::CaseInsensitive) == 0) {
            rec = bewaard;
        } else {
            // Which table a new document goes to: the standard one in a database without
            // protection. Otherwise it depends on the groups open to the user: none gives the
            // default of GetOpslagtabel, one is used without asking, and with more the user
            // chooses.
            QString tabel = StandaardOpslagtabelNaam();
            if (IsBeveiligdeDatabase(dm)) {
                const QStringList groepen = GetDocumentgroepenLijst(dm);
                if (groepen.isEmpty()) {
                    tabel = GetOpslagtabel(dm);
                } else if (groepen.size() == 1) {
                    tabel = DocumentgroepNaarTabel(groepen.first());
                } else {
                    QStringList namen;
                    // The user picks from readable group names, and DocumentgroepNaarTabel turns
                    // the chosen name into a table again.
                    for (const QString& g : groepen)
                        namen << GetDocumentgroepNaam(g);
                    QString keuze;
                    if (!KeuzeDiensten().kiesDocumentgroep ||
                        !KeuzeDiensten().kiesDocumentgroep(QStringLiteral("Kies documentgroep"),
                                                           QStringLiteral("In welke documentgroep wilt u het document zetten?"),
                                                           namen, keuze))
                        return false;
                    tabel = DocumentgroepNaarTabel(keuze);
                }
            }
            rec.Nieuw = true;
            rec.Blobtabel = tabel;
            rec.Bestandsnaam = naam;
            // True means an active document has this name, and rec then already points at it.
            // Answering Yes needs no further step: Nieuw is false and rec.ID names the document to
            // overwrite.
            if (ZoekBestaandDocument(dm, rec, klantIDs, hoofdDocumentID)) {
                const int antwoord = ErrorMessage(QStringLiteral("Een document met de naam") + CRLF + naam + CRLF +
                                                      QStringLiteral("is al aanwezig in de database.") + CRLF + CRLF +
                                                      QStringLiteral("Wilt u dit document overschrijven?"),
                                                  TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel, false, 0);
                if (antwoord == mr::Cancel)
                    return false;
                // Keep both: the file gets a free name, and the ID that the search filled in is
                // cleared, or the existing document would be overwritten after all.
                if (antwoord == mr::No) {
                    rec.Bestandsnaam = MaakUniekeBestandsnaam(dm, naam, QString());
                    rec.Nieuw = true;
                    rec.ID = 0;
                }
            } else if (rec.ID != 0) {
                // Only a deleted document has this name: it stays in the
                // recycle bin as it is, and the file becomes a new document.
                rec.Nieuw = true;
                rec.ID = 0;
            }
        }
        const bool ok = BergBestandAlsDocument(dm, gekozen, rec, klantIDs, hoofdDocumentID, bestandsdatum);
        // The file can disappear between the choice in the dialog and this point.
        if (!ok)
            FoutMelding(QStringLiteral("Het bestand ") + QDir::toNativeSeparators(gekozen) +
                        QStringLiteral(" is niet gevonden; het document is niet toegevoegd."));
        documentID = rec.ID;
        return ok;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in StoreDocumentInDatabase:") + CRLF + Tekst(e));
        return false;
    }
}

bool StoreDocument(TTavDataModule& dm, qint64& documentID, const QList<qint32>& klantIDs, qint64 hoofdDocumentID)
{
    // For callers that have no use for the file date.
    QString datum;
    return StoreDocumentInDatabase(dm, documentID, klantIDs, hoofdDocumentID, datum);
}

// ---- conversion pairs ----

bool SelectConversie(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentIDVJ)
{
    // DocumentID_VJ is the key of this table, so one document has at most one counterpart; query
    // is left on that row for the caller to read or edit.
    query.ZetSleutelVelden({QStringLiteral("DocumentID_VJ")});
    return dm.SelecteerOpVeldIndienNodig(documentIDVJ, QStringLiteral("DocumentID_VJ"), QStringLiteral("TavConversie"), query);
}

void BergConversie(TTavDataModule& dm, TTavConversieRec& rec)
{
    // Without a key there is nothing to store; the call is ignored without a message.
    if (rec.DocumentID_VJ == 0)
        return;
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    const bool bestaat = SelectConversie(dm, query, rec.DocumentID_VJ);
    query.ZetTabel(QStringLiteral("TavConversie"));
    // Updates the row of this key or adds one. Storing 5 with 9 and later 5 with 11 leaves one
    // row, 5 with 11.
    if (bestaat) {
        query.Edit();
    } else {
        query.Append();
        query.ZetVeld(QStringLiteral("DocumentID_VJ"), rec.DocumentID_VJ);
    }
    rijhulp::SchrijfRij(query, [&] {
        query.ZetVeld(QStringLiteral("DocumentID_DJ"), rec.DocumentID_DJ);
        // The time passes through TDatumTijd and back, so what is stored is a moment that type can
        // represent.
        query.ZetVeld(QStringLiteral("DatumMutatie"),
                      DatumTijdNaarQDateTime(QDateTimeNaarDatumTijd(QDateTime::currentDateTime())));
    });
    rec.Nieuw = false;
}

qint64 GetConversieDocumentID(TTavDataModule& dm, qint64 documentIDVJ)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // 0 stands for no pair, and UpdateConversie refuses to store a 0, so the two do not get
    // confused.
    return SelectConversie(dm, query, documentIDVJ) ? GetIntVeld(query, QStringLiteral("DocumentID_DJ")) : 0;
}

void UpdateConversie(TTavDataModule& dm, qint64 documentIDVJ, qint64 documentIDDJ)
{
    if (documentIDVJ == 0)
        return;
    try {
        // Thrown inside the function's own try block, so the user sees it as a message and the
        // caller's work goes on.
        if (documentIDDJ == 0)
            throw ETavFout(QStringLiteral("UpdateConversie: Doc.ID dit jaar is 0"));
        // An unchanged pair is not written again, which also keeps its DatumMutatie.
        if (GetConversieDocumentID(dm, documentIDVJ) == documentIDDJ)
            return;
        TTavConversieRec rec;
        // The IDs are narrowed to 32 bits, so they have to stay within 2147483647.
        rec.DocumentID_VJ = static_cast<qint32>(documentIDVJ);
        rec.DocumentID_DJ = static_cast<qint32>(documentIDDJ);
        BergConversie(dm, rec);
    } catch (const std::exception& e) {
        FoutMelding(Tekst(e), true);
    }
}

// ---- sub-documents ----

bool SelectSubDocument(TTavDataModule&, TTavAdoQuery& query, qint64 hoofdDocumentID, qint64 subDocumentID)
{
    // Closed first so that a query used before can be passed in again. Neither ID may be 0, as its
    // condition would drop out and any link of the other document would match; KoppelSubDocument
    // checks this beforehand.
    query.Close();
    query.ZetTabel(QStringLiteral("TavSubDocumenten"));
    query.ZetSleutelVelden({QStringLiteral("HoofdDocumentID"), QStringLiteral("SubDocumentID")});
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSubDocumenten") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("HoofdDocumentID"), hoofdDocumentID),
                                             MaakIntGelijk(QStringLiteral("SubDocumentID"), subDocumentID)})));
    return !query.Eof();
}

void KoppelSubDocument(TTavDataModule& dm, qint64 hoofdDocumentID, qint64 subDocumentID)
{
    // Errors are shown here and not passed on, so a caller cannot tell from the call whether the
    // link was made.
    try {
        if (hoofdDocumentID == 0)
            throw ETavFout(QStringLiteral("HoofdDocumentID = 0"));
        if (subDocumentID == 0)
            throw ETavFout(QStringLiteral("SubDocumentID = 0"));
        // A document linked to itself would turn up in its own list of sub-documents.
        if (hoofdDocumentID == subDocumentID)
            throw ETavFout(QStringLiteral("HoofdDocument = SubDocument"));
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        // An existing link is left as it is, so the call can be repeated without making a second
        // row.
        if (SelectSubDocument(dm, query, hoofdDocumentID, subDocumentID))
            return;
        query.Append();
        rijhulp::SchrijfRij(query, [&] {
            query.ZetVeld(QStringLiteral("HoofdDocumentID"), hoofdDocumentID);
            query.ZetVeld(QStringLiteral("SubDocumentID"), subDocumentID);
        });
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in KoppelSubDocument:") + CRLF + Tekst(e));
    }
}

bool GetSubDocumenten(TTavDataModule&, qint64 hoofdDocumentID, const QString& soortDocument, TTavSubDocumentList& lijst)
{
    // The list is emptied before anything else, so no result of an earlier call remains when this
    // one returns false.
    lijst.clear();
    if (hoofdDocumentID == 0)
        return false;
    try {
        TTavDataSet rijen(
            cursorsoort::Vooruit,
            QStringLiteral(" SELECT TavDocumenten.ID, TavDocumenten.SoortDocument, TavDocumenten.Bestandsnaam\r\n FROM ") +
                MaakJoin(QStringLiteral("TavSubDocumenten"), joinsoort::Inner, QStringLiteral("TavDocumenten"),
                         QStringLiteral("TavSubDocumenten.SubDocumentID = TavDocumenten.ID")) +
                MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("TavSubDocumenten.HoofdDocumentID"), hoofdDocumentID),
                                           MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), soortDocument, true)})) +
                MaakOrderBy(QStringLiteral("TavDocumenten.ID")));
        for (; !rijen.Eof(); rijen.Next())
            lijst.append({rijhulp::Int(rijen, QStringLiteral("ID")),
                          rijen.Waarde(QStringLiteral("Bestandsnaam")).toString().left(255),
                          rijen.Waarde(QStringLiteral("SoortDocument")).toString().left(255)});
        return !lijst.isEmpty();
    } catch (const std::exception& e) {
        // Rows read before the error are dropped: the caller gets a complete list or an empty one.
        lijst.clear();
        FoutMelding(QStringLiteral("GetSubDocumenten:") + CRLF + Tekst(e));
        return false;
    }
}

// ---- flags and deletion ----

bool ZetFlagWaarde(TTavDataModule&, const QString& tabel, const QString& sleutelVeld, int waarde, qint64 sleutel)
{
    // The condition builders leave out a condition on 0: without this check
    // the statement would set the flag of every row.
    if (sleutel == 0)
        return false;
    return UpdateTabel(tabel, QStringLiteral("Flag = ") + QString::number(waarde), MaakIntGelijk(sleutelVeld, sleutel));
}

bool ZetFlagOpID(TTavDataModule& dm, const QString& tabel, qint64 id, int waarde)
{
    return ZetFlagWaarde(dm, tabel, QStringLiteral("ID"), waarde, id);
}

void ZetDocumentFlag(TTavDataModule& dm, qint64 documentID, int waarde)
{
    // ID 0 is ignored without an error here; passed on, it would make ZetFlagWaarde return false
    // and so raise an exception.
    if (documentID == 0)
        return;
    // The document and its client links get the same flag, or TelKlantenVanDocument would count
    // links of a deleted document. If either update fails, the exception ends the transaction and
    // neither should stay changed on its own.
    rijhulp::InTransactie(dm, [&] {
        if (!ZetFlagOpID(dm, QStringLiteral("TavDocumenten"), documentID, waarde) ||
            !ZetFlagWaarde(dm, QStringLiteral("TavKlantenDocumenten"), QStringLiteral("DocumentID"), waarde, documentID))
            throw ETavFout(QStringLiteral("ZetDocumentFlag: ") + dm.LaatsteFout());
    });
}

// Sets flag 1 on the document and on all its client links, whatever their flags were before; a
// document that had flag 3 does not get it back.
void HerstelDocument(TTavDataModule& dm, qint64 documentID) { ZetDocumentFlag(dm, documentID, 1); }

bool DeleteDocumentPermanent(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec oud;
    // Besides ruling out unknown documents, this reads the old blob reference, which is needed
    // after the record has been overwritten. A document already marked as deleted is accepted.
    if (documentID == 0 || !GetDocument(dm, documentID, oud, true))
        return false;
    try {
        rijhulp::InTransactie(dm, [&] {
            // The kind is registered before a document row is stored with it.
            RegistreerSoortDocument(dm, QStringLiteral("DELETED"), QString(), QStringLiteral("(document is verwijderd)"),
                                    QString(), QString());
            // The row in TavDocumenten is not deleted but overwritten: the new record carries over
            // the ID and the blob reference, and leaves the name and other fields at their initial
            // values.
            TTavDocumentRec rec;
            rec.ID = oud.ID;
            rec.BlobID = oud.BlobID;
            rec.Blobtabel = oud.Blobtabel;
            rec.SoortDocument = QStringLiteral("DELETED");
            BergDocumentInfo(dm, rec);
            // Uses the values read beforehand; a document without a blob has no content to remove.
            if (!oud.Blobtabel.trimmed().isEmpty() && oud.BlobID != 0)
                VerwijderBlob(dm, oud.Blobtabel, oud.BlobID, false);
            VerwijderOpVeld(QStringLiteral("TavKlantenDocumenten"), QStringLiteral("DocumentID"), documentID);
            VerwijderOpVeld(QStringLiteral("TavDocumentenGebruikers"), QStringLiteral("DocumentID"), documentID);
            // The document can be on either side of a link, so both columns are cleared here and
            // for the conversions below. Its sub-documents themselves remain; only the links to
            // them go.
            VerwijderOpVeld(QStringLiteral("TavSubDocumenten"), QStringLiteral("HoofdDocumentID"), documentID);
            VerwijderOpVeld(QStringLiteral("TavSubDocumenten"), QStringLiteral("SubDocumentID"), documentID);
            VerwijderOpVeld(QStringLiteral("TavConversie"), QStringLiteral("DocumentID_VJ"), documentID);
            VerwijderOpVeld(QStringLiteral("TavConversie"), QStringLiteral("DocumentID_DJ"), documentID);
        });
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in DeleteDocumentPermanent:") + CRLF + Tekst(e));
        return false;
    }
}
