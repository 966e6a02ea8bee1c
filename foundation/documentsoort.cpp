/*
 * Classifies document bytes by how they begin and saves a document under the matching extension.
 * Both the stream and the in-memory route first reduce the content to lines of text before the
 * signatures are compared. Saving uses that reduced text only to choose the extension; the bytes
 * written are read from the stream again, unreduced. Stream readers rewind first and put the
 * position back afterwards.
 */
#include "foundation/documentsoort.h"

#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/veiligschrijven.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>

namespace {

bool BegintMet(const QByteArray& tekst, const char* begin)
{
    const QByteArray b(begin);
    return tekst.size() >= b.size() && tekst.first(b.size()).compare(b, Qt::CaseInsensitive) == 0;
}

// Tab, line breaks, 26, 27 and zero are not counted, nor are bytes from 128 up, so accented text
// still passes as text.
bool IsStuurcode(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 1 && u <= 8) || (u >= 14 && u <= 25) || (u >= 28 && u <= 31);
}

int Soort(const QByteArray& invoer)
{
    qsizetype begin = 0;
    // Leading control codes are skipped along with white space, so the check at the end does not
    // see them; a zero byte stops the skipping.
    while (begin < invoer.size() && static_cast<unsigned char>(invoer[begin]) <= ' ' && invoer[begin] != '\0')
        ++begin;
    const QByteArray tekst = invoer.mid(begin);
    if (tekst.isEmpty()) return docsoort::Leeg;

    if (BegintMet(tekst, "<?xml")) {
        // The first element after the declaration: the first "<" from the
        // fifth character on that does not start a comment or doctype.
        qsizetype i = 4;
        while ((i = tekst.indexOf('<', i)) >= 0 && i + 1 < tekst.size() && tekst[i + 1] == '!') ++i;
        // Four letters are compared, case-sensitively, so a root such as "xbrli:xbrl" matches too.
        // Without any element the kind stays XML.
        if (i >= 0 && tekst.mid(i + 1, 4) == "xbrl") return docsoort::XBRL;
        return docsoort::XML;
    }
    if (BegintMet(tekst, "{\\rtf")) return docsoort::RTF;
    if (BegintMet(tekst, "%PDF")) return docsoort::PDF;
    if (BegintMet(tekst, "UNB\x1d")) return docsoort::EDIFACT;
    if (tekst.contains("APPLICATION/X-BAPI;")) return docsoort::XBAPI;
    if (BegintMet(tekst, "<!DOCTYPE HTML") || BegintMet(tekst, "<HTML>")) return docsoort::HTML;
    // Five bytes are enough here: content cut at its first zero byte can still be recognised.
    if (tekst.startsWith(QByteArray("PK\x03\x04\x14", 5))) return docsoort::WordDocx;
    if (tekst.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return docsoort::WordDoc;
    // This must stay after the signatures, since some contain control codes themselves: the 0x1d
    // in "UNB\x1d" would otherwise give Onbekend.
    for (const char c : tekst)
        if (IsStuurcode(c)) return docsoort::Onbekend;
    return docsoort::Tekst;
}

}  // namespace

int GetDocType(const QByteArray& tekst)
{
    try {
        return Soort(tekst);
    } catch (const std::exception& e) {
        // A failure also yields Leeg, so callers cannot tell it from an empty document by the
        // result.
        FoutMelding(QStringLiteral("GetDocType: ") + QString::fromUtf8(e.what()));
        return docsoort::Leeg;
    }
}

int BepaalDocumentTypeInhoud(const QByteArray& inhoud)
{
    // Read as lines of text: the text ends at the first zero byte and the
    // lines are joined with CR LF.
    QByteArray tekst = inhoud.left(inhoud.indexOf('\0') < 0 ? inhoud.size() : inhoud.indexOf('\0'));
    QByteArray regels;
    regels.reserve(tekst.size());
    qsizetype i = 0;
    while (i < tekst.size()) {
        qsizetype eind = i;
        while (eind < tekst.size() && tekst[eind] != '\r' && tekst[eind] != '\n') ++eind;
        // The test on i keeps the break after an empty first line: "\na" becomes "\r\na". A final
        // line break is dropped: "a\n" becomes "a".
        if (!regels.isEmpty() || i > 0) regels += "\r\n";
        regels += tekst.mid(i, eind - i);
        // CR LF counts as one break; otherwise each would add an empty line.
        if (eind < tekst.size() && tekst[eind] == '\r' && eind + 1 < tekst.size() && tekst[eind + 1] == '\n') ++eind;
        i = eind + 1;
    }
    return GetDocType(regels);
}

int BepaalDocumentTypeStream(QIODevice* stream)
{
    if (!stream || !stream->isOpen()) return docsoort::Leeg;
    const qint64 positie = stream->pos();
    stream->seek(0);
    const QByteArray inhoud = stream->readAll();
    stream->seek(positie);
    return BepaalDocumentTypeInhoud(inhoud);
}

QString DocumentTypeExtensie(int soort)
{
    // Indexed by the docsoort constants, so the order must follow their values and a new kind
    // needs its entry and the bound below adjusted.
    static constexpr const char* kExtensies[] = {"",     ".xml", ".xbrl", ".EDI", ".XBAPI", ".txt",
                                                 ".rtf", ".pdf", ".htm",  ".doc", ".docx"};
    return soort >= 0 && soort <= docsoort::WordDocx ? QString::fromLatin1(kExtensies[soort]) : QString();
}

bool IsDocumentSoort(int soort) { return soort >= docsoort::XML && soort <= docsoort::WordDocx; }

bool SaveDocumentnaarBestand(QIODevice* stream, const QString& map, const QString& naam)
{
    if (!stream || !stream->isOpen() || stream->size() == 0) return false;
    if (naam.trimmed().isEmpty()) {
        FoutMelding(QStringLiteral("SaveDocumentnaarBestand: documentnaam niet opgegeven"));
        return false;
    }
    // Only the name's last part counts: a received name never chooses the folder.
    const QString bestandsnaam = QFileInfo(PosixPad(naam)).fileName();
    QString doel = MetSlash(NaarUNCPad(map)) + bestandsnaam;
    const QString extensie = DocumentTypeExtensie(BepaalDocumentTypeStream(stream));
    // The name's own extension is kept: Word content named "brief.pdf" becomes "brief.pdf.docx".
    if (!extensie.isEmpty() && !bestandsnaam.endsWith(extensie, Qt::CaseInsensitive)) doel += extensie;

    QString fout;
    // An unusable name skips EnsureDir, leaving fout empty; that is how the next line knows to
    // blame the name.
    if (bestandsnaam.isEmpty() || bestandsnaam == QLatin1String("..") || !EnsureDir(map, fout)) {
        if (fout.isEmpty()) fout = QStringLiteral("Ongeldige documentnaam");
        FoutMelding(QStringLiteral("Fout bij opslaan document:\r\n") + fout + QStringLiteral("\r\n") + doel);
        return false;
    }
    const qint64 positie = stream->pos();
    stream->seek(0);
    const QByteArray inhoud = stream->readAll();
    stream->seek(positie);
    QString reden;
    if (!SchrijfBestandVeilig(doel, inhoud, TBestandsToegang::Prive, reden)) {
        FoutMelding(QStringLiteral("Fout bij opslaan document:\r\n") + reden + QStringLiteral("\r\n") + doel);
        return false;
    }
    return true;
}

bool BewaarDocumentObject(const std::function<void(QIODevice&)>& schrijver, const QString& map, const QString& naam)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The writer may leave the position anywhere, but must leave the buffer open: a closed or
    // empty one gives false without a message.
    schrijver(buffer);
    return SaveDocumentnaarBestand(&buffer, map, naam);
}
