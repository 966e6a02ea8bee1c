#include "shell/openaangifte.h"

#include "foundation/tavfout.h"

namespace {
[[noreturn]] void GeenAangifte()
{
    throw ETavFout(QStringLiteral("Er is geen aangifteverwerking beschikbaar om de aangifte te lezen of op te slaan."));
}
}  // namespace

void TAangifteZonderInhoud::OpenAllesEnRekenDoor(const QByteArray&) { GeenAangifte(); }
void TAangifteZonderInhoud::OpslaanBestand(const QString&) { GeenAangifte(); }
