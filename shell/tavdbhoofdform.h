#pragma once

// The database-mode main window: the connection and the login at start-up,
// the central settings file with the connection settings, and the recovery
// of a document after a run that ended without an orderly close.

#include "shell/tavhoofdform.h"

class TTavDbHoofdForm : public TTavHoofdForm {
    Q_OBJECT
public:
    explicit TTavDbHoofdForm(QWidget* eigenaar = nullptr);
    ~TTavDbHoofdForm() override;

    // Releases the user's own claim of the document and opens it again.
    void HerstelDocumentNaCrash(int documentID) override;

protected:
    void VerwerkIniBestand() override;
    void VulCentraalInstellingenbestand(const QString& bestandsnaam) override;
};
