/*
 * Sends lines of text to a registered printer and converts between QString and Windows-1252 bytes
 * in files, streams and buffers. Printing runs through one shared maker, which must be registered
 * first and delivers a new printer for each job. DrukRegels reports failure by exception;
 * PrintStrings turns an ETavFout into a dialog and false. Saving and stream reading share one line
 * splitter, so both give CR LF line ends whatever the input used.
 */
#include "foundation/tekstuitvoer.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {

// A local static exists from the first call on, so registration also works during start-up of
// other static objects.
TTekstPrinterMaker& TekstPrinterMaker()
{
    static TTekstPrinterMaker maker;
    return maker;
}

const QString kCrLf = QStringLiteral("\r\n");

// Lines of a text as a string list splits them: at CR LF, CR or LF; a line
// break at the very end starts no extra line.
QStringList SplitsRegels(const QString& tekst)
{
    // CR LF must come first in the pattern, otherwise it would count as two breaks and add an
    // empty line.
    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
    QStringList regels = tekst.split(regeleinde);
    // Removes one empty part at most: "a\n\n" keeps "a" and an empty line, and an empty text gives
    // no lines.
    if (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
    return regels;
}

}  // namespace

void RegistreerTekstPrinter(TTekstPrinterMaker maker) { TekstPrinterMaker() = std::move(maker); }

void DrukRegels(const QStringList& regels, const QString& lettertype, int grootte)
{
    // Calling an empty std::function would raise std::bad_function_call, which PrintStrings does
    // not catch.
    if (!TekstPrinterMaker()) throw ETavFout(QStringLiteral("Er is geen printer beschikbaar."));
    std::unique_ptr<TTekstPrinter> printer = TekstPrinterMaker()();
    if (!printer) throw ETavFout(QStringLiteral("Er is geen printer beschikbaar."));
    printer->Open(lettertype, grootte);
    try {
        for (const QString& regel : regels)
            printer->SchrijfRegel(regel.contains(QLatin1String("~~~")) ? QString(QChar(12)) : regel);
    } catch (...) {
        // A second failure while closing is dropped, so that the caller gets the original error.
        try {
            printer->Sluit();
        } catch (...) {
        }
        throw;
    }
    // Stays outside the try block: a failure in closing reaches the caller and Sluit is not called
    // twice.
    printer->Sluit();
}

bool PrintStrings(const QStringList& regels)
{
    try {
        DrukRegels(regels, QStringLiteral("Courier New"), 8);
        return true;
    } catch (const ETavFout& e) {
        ToonMelding(QStringLiteral("StrTypes.PrintStrings()") + kCrLf + e.Melding(), TMsgDlgType::mtError, mb::OK, 0);
        return false;
    }
}

bool SaveStringToFile(const QString& tekst, const QString& bestandsnaam)
{
    QByteArray inhoud;
    for (const QString& regel : SplitsRegels(tekst)) inhoud += ib::NaarCp1252(regel) + "\r\n";
    QString fout;
    if (SchrijfBestandVeilig(bestandsnaam, inhoud, TBestandsToegang::Prive, fout)) return true;
    ToonMelding(QStringLiteral("StrTypes.SaveStringToFile()") + kCrLf +
                    QStringLiteral("Kan bestand %1 niet schrijven: %2").arg(bestandsnaam, fout),
                TMsgDlgType::mtError, mb::OK, 0);
    return false;
}

QString StreamNaarTekst(QIODevice* stream)
{
    if (!stream) return QString();
    if (!stream->seek(0)) return QString();
    QString uit;
    for (const QString& regel : SplitsRegels(ib::VanCp1252(stream->readAll()))) uit += regel + kCrLf;
    return uit;
}

QString PCharNaarTekst(const char* buffer)
{
    // The length is found by looking for the zero byte, so the buffer must contain one.
    if (!buffer) return QString();
    return ib::VanCp1252(QByteArray(buffer));
}
