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

void Lees(TOrvStream& stream)
{
    if (stream.Inlezen()) return;
    if (stream.Onvolledig()) throw EAangifteNietGeopend(stream.LaatsteFout());
    throw ETavFout(stream.LaatsteFout());
}

}  // namespace

void LeesAangifteInhoud(const QByteArray& inhoud, int32_t documentID)
{
    if (inhoud.isEmpty()) throw ETavFout(QStringLiteral("De aangifte is leeg: er is geen inhoud om te lezen."));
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
