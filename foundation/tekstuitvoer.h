#pragma once

// Small text outputs: printing a list of lines on the default printer,
// saving a text to a file and reading a whole stream as text.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

// The default printer opened as a plain text device. Failures raise
// ETavFout with the reason. The print subsystem registers the real device.
class TTekstPrinter {
public:
    virtual ~TTekstPrinter() = default;
    virtual void Open(const QString& lettertype, int grootte) = 0;
    virtual void SchrijfRegel(const QString& regel) = 0;  // a line followed by a line end
    virtual void Sluit() = 0;
};
using TTekstPrinterMaker = std::function<std::unique_ptr<TTekstPrinter>()>;
void RegistreerTekstPrinter(TTekstPrinterMaker maker);

// Prints the lines in the font and size; a line containing "~~~" becomes a
// form feed. Raises ETavFout with the reason.
void DrukRegels(const QStringList& regels, const QString& lettertype, int grootte);
// Prints the lines in "Courier New" 8; a line containing "~~~" becomes a
// form feed. On an error: an error dialog and false.
bool PrintStrings(const QStringList& regels);

// Writes the text's lines, each followed by CR LF, to the file (replacing it).
// On an error: an error dialog and false.
bool SaveStringToFile(const QString& tekst, const QString& bestandsnaam);

// The stream from position 0 read as lines, each followed by CR LF; empty
// for no stream.
QString StreamNaarTekst(QIODevice* stream);

// The characters of a zero-terminated buffer.
QString PCharNaarTekst(const char* buffer);
