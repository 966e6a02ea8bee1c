#include "workflow/ekawaarschuwing.h"

namespace {

bool& Geladen()
{
    static bool geladen = false;
    return geladen;
}

}  // namespace

void TEKAwarning::HerlaadInstellingen() { Geladen() = false; }

bool TEKAwarning::InstellingenGeladen() { return Geladen(); }

void TEKAwarning::ZetInstellingenGeladen() { Geladen() = true; }
