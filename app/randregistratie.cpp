/*
 * Calls the register functions of the edge windows in turn and fills one hook of the assessments
 * screen.
 */
#include "app/randregistratie.h"

#include "screens/aanslaglogica.h"
#include "shell/aboutdialog.h"
#include "shell/annuiteitdialog.h"
#include "shell/helpdeskform.h"
#include "shell/planbox3dialog.h"
#include "shell/rssreaderdialog.h"
#include "shell/spaarcalcdialog.h"
#include "shell/updatedialog.h"

void RegistreerRandvensters()
{
    RegistreerSpaarcalculator();
    RegistreerAnnuiteitencalculator();
    RegistreerPlanBox3();
    // ToonPlanBox3 runs when the hook is called, not during registration.
    AanslagDialogen().Rechtsherstel = [] { ToonPlanBox3(); };
    RegistreerAbout();
    RegistreerNieuwsFeed();
    RegistreerUpdateActies();
    RegistreerHelpdesk();
}
