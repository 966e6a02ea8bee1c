#include "app/randregistratie.h"

#include "screens/aanslaglogica.h"
#include "shell/annuiteitdialog.h"
#include "shell/planbox3dialog.h"
#include "shell/spaarcalcdialog.h"

void RegistreerRandvensters()
{
    RegistreerSpaarcalculator();
    RegistreerAnnuiteitencalculator();
    RegistreerPlanBox3();
    AanslagDialogen().Rechtsherstel = [] { ToonPlanBox3(); };
}
