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

// The layer of our own in place of the module's library. The module is a
// program of the filing service that does not run here: the exchange goes
// through its folders, status files and rows alone. Starting checks the
// folders and the module's files (only by absolute path, never from a folder
// others may write to); showing shows the program's own send overview.
class TRvxModuleLaag : public TRvxFormDLL {
public:
    bool StartRVX() override;
    void StopRVX() override { m_gestart = false; }
    void ToonRVX() override;
    // From RVX.INI [RVX] "Versie" (leading "9" removed), read once.
    long double GetVersie() override;
    // [RVX] "RvxMode" of RVX.INI, "*" when absent.
    QString GetRvxMode() override;
    bool Gestart() const { return m_gestart; }
    // The reason the last start failed.
    const QString& Fout() const { return m_fout; }

private:
    void LeesVersie();
    bool m_gestart = false;
    bool m_versieGelezen = false;
    long double m_versie = 0;
    QString m_modus;
    QString m_fout;
};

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
