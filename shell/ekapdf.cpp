/*
 * Writes the RTF to a scratch file and has ZetRtfOmNaarPdf turn that into the PDF, reporting any
 * failure as false plus a text in fout instead of letting an exception out.
 */
#include "shell/ekapdf.h"

#include "foundation/tavfout.h"
#include "print/rtfweergave.h"

#include <QFile>
#include <QTemporaryDir>

bool BewaarEKAalsPdf(const QByteArray& rtf, const QString& pdfBestand, QString& fout)
{
    fout.clear();
    // The folder and the RTF in it are removed when map goes out of scope, on each return path.
    QTemporaryDir map;  // made for the owner only
    if (!map.isValid()) {
        fout = QStringLiteral("Kon geen tijdelijke map maken: ") + map.errorString();
        return false;
    }
    const QString tijdelijk = map.filePath(QStringLiteral("eka.rtf"));
    QFile bestand(tijdelijk);
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(rtf) != rtf.size()) {
        fout = QStringLiteral("Kon ") + tijdelijk + QStringLiteral(" niet schrijven: ") + bestand.errorString();
        return false;
    }
    // Closing flushes the buffered bytes to disk; the converter opens the file by its path.
    bestand.close();
    try {
        ZetRtfOmNaarPdf(tijdelijk, pdfBestand);
    } catch (const std::exception& e) {
        fout = FoutTekst(e);
        return false;
    }
    if (!QFile::exists(pdfBestand)) {
        fout = QStringLiteral("Het Pdf-bestand ") + pdfBestand + QStringLiteral(" is niet gemaakt");
        return false;
    }
    return true;
}
