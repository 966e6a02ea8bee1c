#include "shell/aangifteopslag.h"

#include "foundation/tavfout.h"
#include "returndoc/orvstream.h"

namespace {
QString LeegMelding()
{
    return QStringLiteral("De aangifte kon niet worden weggeschreven: de inhoud is leeg. Er is niets opgeslagen.");
}
}  // namespace

QByteArray SchrijfAangifteInhoud()
{
    TOrvStream stream;
    if (!stream.Opslaan()) {
        // The stream reported the cause itself; the caller reports the save.
        throw ETavFout(stream.LaatsteFout().isEmpty() ? LeegMelding() : stream.LaatsteFout());
    }
    if (stream.Bytes().isEmpty()) throw ETavFout(LeegMelding());
    return stream.Bytes();
}

namespace {

// A stream that cannot be read was reported by the stream itself, and the
// open return was left as it was: nothing of it was opened.
void Lees(TOrvStream& stream)
{
    if (!stream.Inlezen()) throw EAangifteNietGeopend(stream.LaatsteFout());
}

}  // namespace

void LeesAangifteInhoud(const QByteArray& inhoud, int32_t documentID)
{
    TOrvStream stream;
    stream.DocumentID = documentID;
    stream.LaadBytes(inhoud);
    Lees(stream);
}

void LeesAangifteBestand(const QString& pad)
{
    TOrvStream stream;
    QString fout;
    if (!stream.LaadUitBestand(pad, fout)) throw ETavFout(fout);
    Lees(stream);
}

void SchrijfAangifteBestand(const QString& pad)
{
    TOrvStream stream;
    stream.LaadBytes(SchrijfAangifteInhoud());
    QString fout;
    if (!stream.BewaarInBestand(pad, fout)) throw ETavFout(fout);
}
