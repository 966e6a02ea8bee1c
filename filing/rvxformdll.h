#pragma once

// The electronic communication module ("Zendvalk") as the program sees it:
// a wrapper with the module's entry points (start, show, stop, its version
// and its mode), the reading of its folders from the settings, and the two
// services that work on its status files once the filing side provides them.
//
// The module is an external program with a layer of our own; this program
// only asks whether it runs. The layer that start-up creates reports the
// module as not running until the filing side gives it a module to start.

#include <QString>

#include <functional>
#include <memory>

class TRvxFormDLL {
public:
    virtual ~TRvxFormDLL() = default;
    // Starts the module; true when it runs.
    virtual bool StartRVX() { return false; }
    virtual void StopRVX() {}
    // Shows the module's window.
    virtual void ToonRVX() {}
    // The module's version as a number with two decimals (12.85); 0 while it does not run.
    virtual long double GetVersie() { return 0; }
    // The module's mode ("Classic" for the file version).
    virtual QString GetRvxMode() { return {}; }
};

// The global wrapper; nullptr before it is created.
TRvxFormDLL* RvxFormDLL();
void ZetRvxFormDLL(std::unique_ptr<TRvxFormDLL> wrapper);

// The module's folders of section "Bapi" and the program's setting
// "StartRVX" (default on) of its own section; true when the storage area
// ("Bapi_DIR") names an existing folder.
struct TRvxMappen {
    QString BapiDir, BapiDirProg, InDir, UitDir, DirVerzendverslag, WebDir, TempDir, LocalSettingsBapiDir;
    bool StartRvx = true;
};
bool HaalRVXdirsUitINI(const QString& programmaSectie, TRvxMappen& mappen);

// Services of the filing side: the refresh of every send status from the
// module's status lists (true when anything changed), the program's own
// overview of returns by send stage, and the dialog of the module's storage
// areas (its option that the module may be started from this program in
// and out; true on OK). Each is absent until the filing side registers it.
struct TRvxDiensten {
    std::function<bool()> bijwerkenVerzendStatussen;
    std::function<void()> toonVerzendOverzicht;
    std::function<bool(bool& magStarten)> opslaggebiedenDialoog;
};
TRvxDiensten& RvxDiensten();
