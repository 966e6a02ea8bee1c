/*
 * Gathers text for a help-desk mail and handles requests to open a document automatically. For the
 * mail, the readers of the error log and the RVX settings supply lines, which MaakHelpdeskLink
 * encodes into one link of limited length. For the automatic opening, the command line shows
 * whether and where a document is named; a request in the settings is read once, removed and
 * accepted only when fresh. TAutoOpenBewaking spaces the repeated checks. The current time is
 * passed in by the caller, so the time rules depend on no clock of their own.
 */
#include "shell/servicedesk.h"

#include "foundation/tavinifile.h"
#include "foundation/tekstfuncties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <limits>

// Appends to lijst without clearing it. A missing log adds nothing, while a log that exists but
// cannot be opened leaves just the heading.
void LeesFoutmeldingen(const QString& logBestand, QStringList& lijst)
{
    QFile bestand(logBestand);
    if (!bestand.exists()) return;
    lijst << QStringLiteral("FOUTMELDINGEN");
    if (!bestand.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QStringList regels;
    QTextStream in(&bestand);
    while (!in.atEnd()) regels << in.readLine();
    // From the last line to the first: an entry is closed by the blank line
    // before it (or by the file's first line).
    QStringList verzameld;
    // Lines were gathered from bottom to top, so walking them in reverse restores their order
    // within the entry. A log with a1, a2, blank, b1, b2 gives b1, b2, blank, a1, a2, blank:
    // newest entry first, each readable from the top. The early return makes several blank lines
    // in a row count as one.
    const auto sluit = [&] {
        if (verzameld.isEmpty()) return;
        for (auto it = verzameld.crbegin(); it != verzameld.crend(); ++it) lijst << *it;
        lijst << QString();
        verzameld.clear();
    };
    // The signed index is needed: an empty log starts at -1 and skips the loop.
    for (qsizetype i = regels.size() - 1; i >= 0; --i) {
        if (regels[i].trimmed().isEmpty())
            sluit();
        else
            verzameld << regels[i];
    }
    // The first entry of the log has no blank line before it, so it is still waiting here and
    // would be lost without this call.
    sluit();
}

QString MaakHelpdeskLink(const QString& adres, const QString& sectie, const QString& versie, const QStringList& regels)
{
    static const QString kRegeleinde = QStringLiteral("%0D%0A");
    QString link = QStringLiteral("Mailto: ") + adres + QStringLiteral("?Subject=") + sectie + QLatin1Char(' ') + versie +
                   QStringLiteral("&Body=") + kRegeleinde.repeated(4);
    // Each line is encoded by itself and the line end added afterwards; encoding the whole would
    // also change the "%" signs of the line ends.
    for (const QString& regel : regels) link += ProcentCodeer(regel) + kRegeleinde;
    constexpr qsizetype kMaximum = 2000;
    if (link.size() > kMaximum) {
        // The last line end that starts at position 2001 or before (index 2000).
        const qsizetype einde = link.lastIndexOf(kRegeleinde, kMaximum);
        if (einde >= 0) link.truncate(einde);
    }
    return link;
}

// Replaces only the leading "Mailto: ", whose space does not belong in a URL. A link that begins
// otherwise is returned as it is.
QString HelpdeskUrl(const QString& link)
{
    static const QString kBegin = QStringLiteral("Mailto: ");
    return link.startsWith(kBegin) ? QStringLiteral("mailto:") + link.mid(kBegin.size()) : link;
}

QStringList HelpdeskKopRegels(const THelpdeskGegevens& g)
{
    QStringList regels{
        QString(43, QLatin1Char('=')),
        QStringLiteral("Om onze technische support desk zo goed mogelijk van dienst te kunnen zijn, verzoeken wij u "
                       "onderstaande informatie mee te sturen:"),
        QStringLiteral("Applicatie: ") + g.Titel + QStringLiteral(" versie ") + g.Versie,
        QStringLiteral("Windows versie: ") + g.Systeem,
        QStringLiteral("Programma_naam: ") + g.Programma,
        QStringLiteral("Lokale instellingen: ") + g.LokaleInstellingen,
    };
    // The network and storage lines appear only when there is something to tell; the lines above
    // are present even with an empty value.
    if (!g.Netwerkinstellingen.isEmpty()) regels << QStringLiteral("Netwerkinstellingen: ") + g.Netwerkinstellingen;
    if (!g.Opslaggebied.isEmpty()) regels << QStringLiteral("Opslaggebied: ") + g.Opslaggebied;
    return regels;
}

// Gives at most one line about the program and one about the data folder. A folder that is empty
// or does not exist is passed over without a line, whereas a missing RVX.INI in an existing folder
// is reported.
QStringList RvxRegels(const QString& programmaMap, const QString& dataMap)
{
    QStringList regels;
    if (!programmaMap.isEmpty() && QFileInfo(programmaMap).isDir()) {
        const QDir map(programmaMap);
        const QString ini = map.filePath(QStringLiteral("RVX.INI"));
        if (QFileInfo::exists(ini)) {
            TTavIniFile rvx(ini);
            const QString modus = rvx.ReadString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QString());
            // For example, "912.3" is shown as "12.3", while "9.1" stays "9.1". Without the key
            // the version reads "0.0".
            QString versie = rvx.ReadString(QStringLiteral("RVX"), QStringLiteral("Versie"), QStringLiteral("0.0"));
            // A leading "9" is dropped unless a dot follows it.
            if (versie.startsWith(QLatin1Char('9')) && !versie.startsWith(QLatin1String("9."))) versie.remove(0, 1);
            if (modus.isEmpty()) {
                regels << QStringLiteral("RVX (") + versie + QStringLiteral(") - RVXmodus niet in RVX.INI");
            } else {
                const QString programma = map.filePath(QStringLiteral("RVX") + modus + QStringLiteral(".exe"));
                if (QFileInfo::exists(programma))
                    regels << QStringLiteral("RVX ") + modus + QStringLiteral(" (") + versie + QStringLiteral("): ") +
                                  programma;
                else
                    regels << QStringLiteral("RVX ") + modus + QStringLiteral(" (") + versie +
                                  QStringLiteral(") - programmabestand niet gevonden");
            }
        } else {
            regels << QStringLiteral("RVX.INI niet gevonden in ") + programmaMap;
        }
    }
    if (!dataMap.isEmpty() && QFileInfo(dataMap).isDir()) regels << QStringLiteral("Opslaggebied gegevens RVX: ") + dataMap;
    return regels;
}

// The first parameter must contain "/s", in either case, or nothing is requested. "/s" alone
// refers to the settings; "/s 123" names document 123; a second parameter containing "/g" leaves a
// request without a document and without the settings.
TAutoOpenVraag BepaalAutoOpenVraag(const QStringList& parameters)
{
    TAutoOpenVraag v;
    if (parameters.isEmpty() || !parameters.first().contains(QLatin1String("/s"), Qt::CaseInsensitive)) return v;
    v.Gevraagd = true;
    if (parameters.size() < 2) {
        v.UitInstellingen = true;
        return v;
    }
    if (!parameters.at(1).contains(QLatin1String("/g"), Qt::CaseInsensitive)) v.Document = parameters.at(1);
    return v;
}

// Gives 0 for everything that is not a whole number from 1 to 2147483647, so 0 can serve as "no
// document". Parsing in 64 bits lets "3000000000" be recognised as too large instead of wrapping
// round.
qint32 AutoOpenDocumentID(const QString& document)
{
    bool getal = false;
    const qlonglong id = document.toLongLong(&getal);
    return getal && id > 0 && id <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(id) : 0;
}

namespace {

// A moment as the requesting program writes it: a day number on the old
// date scale (days since 30-12-1899 with the time as fraction), an ISO
// text or "d-M-yyyy H:mm:ss".
QDateTime LeesTijdstip(const QString& tekst)
{
    bool getal = false;
    // Accepts a decimal comma as well as a point: "44378,5" and "44378.5" read as the same number.
    const double dagen = QString(tekst).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&getal);
    if (getal) {
        const QDateTime basis(QDate(1899, 12, 30), QTime(0, 0));
        // The cast cuts off towards zero, so half a millisecond is added in the direction of the
        // sign to round to the nearest one.
        return basis.addMSecs(static_cast<qint64>(dagen * 86400000.0 + (dagen >= 0 ? 0.5 : -0.5)));
    }
    // Text that fits neither form, the empty one included, ends as an invalid moment, which the
    // caller must test for.
    QDateTime t = QDateTime::fromString(tekst, Qt::ISODate);
    if (!t.isValid()) t = QDateTime::fromString(tekst, QStringLiteral("d-M-yyyy H:mm:ss"));
    return t;
}

}  // namespace

// Reads the values, deletes the keys and only then judges the request. A stale or malformed
// request is thus used up too and does not come back at the next check. SubformNaam and PaginaNaam
// are filled in even when Geldig stays false, so callers must look at Geldig first.
TAutoOpenVerzoek LeesAutoOpenVerzoek(TTavIniFile& lokaal, const QString& sectie, const QDateTime& nu)
{
    TAutoOpenVerzoek v;
    const QString document = lokaal.ReadString(sectie, QStringLiteral("OpenAangifteBestand"), QString());
    const QDateTime tijd = LeesTijdstip(lokaal.ReadString(sectie, QStringLiteral("OpenAangifteTijd"), QString()));
    v.SubformNaam = lokaal.ReadString(sectie, QStringLiteral("SubformNaam"), QString());
    v.PaginaNaam = lokaal.ReadString(sectie, QStringLiteral("PaginaNaam"), QString());
    for (const char* sleutel : {"OpenAangifteBestand", "OpenAangifteTijd", "SubformNaam", "PaginaNaam", "Kenmerk"})
        if (lokaal.ValueExists(sectie, QLatin1String(sleutel))) lokaal.DeleteKey(sectie, QLatin1String(sleutel));
    const qint32 id = AutoOpenDocumentID(document);
    if (id == 0 || !tijd.isValid()) return v;
    const qint64 leeftijd = tijd.msecsTo(nu);
    // A request is good from 0 up to 59999 milliseconds old; at 60000 it has expired. A time in
    // the future gives a negative age and is refused.
    v.Geldig = leeftijd >= 0 && leeftijd < 60000;
    // Stores the number written out again and not the text that was read, so "0042" becomes "42".
    if (v.Geldig) v.Document = QString::number(id);
    return v;
}

// Counts as a check just made, so the first real one is allowed ten seconds later.
void TAutoOpenBewaking::Start(const QDateTime& nu)
{
    m_laatsteAutoOpenControle = nu;
    m_autoOpenControle = true;
}

bool TAutoOpenBewaking::MagControleren(const QDateTime& nu)
{
    if (!m_autoOpenControle) return false;
    const qint64 verstreken = m_laatsteAutoOpenControle.msecsTo(nu);
    // After 9999 milliseconds the answer is still no, at 10000 it is yes. A negative time means
    // the clock was set back; checking at once then avoids waiting until the clock has caught up
    // with the old moment.
    if (verstreken < 10000 && verstreken >= 0) return false;
    // The moment moves only when a check is allowed. If refused calls moved it too, frequent
    // asking would postpone the check without end.
    m_laatsteAutoOpenControle = nu;
    return true;
}
