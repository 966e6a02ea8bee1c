#pragma once

// The file manager window the main form opens, in one of its modes: 0
// management (sub-mode 1: only opening), 1 conversion of last year's files
// (sub-modes 0-4: the source program; 3 places this year's files in the
// database), 2 send files, 4 restoring taken-out returns. The mode sets the
// kinds listed, the buttons, the title and the start folder; closing stores
// the folder under the mode's setting. The series print (mode 3) runs here. The chosen returns go back to the
// main form, which converts, places or opens them.

#include "shell/beheerform.h"

class TfrmFile : public TfrmBeheer {
    Q_OBJECT
public:
    explicit TfrmFile(QWidget* eigenaar = nullptr, int modus = 0, int subModus = 0);

    int SubModus = 0;
    // The source kind of a conversion (ConversieBron).
    int BronSoort = bsoort::DitJaar;
    // The return to open after closing (mode 0): a file with its extension.
    QString TeOpenenBestand;
    // The returns chosen for the mode's run (full names with extension).
    QStringList GekozenBestanden;

    // The setting under which the mode keeps its folder ("Dir_DitJaar",
    // "Dir_OrvVrgJaar", ..., "Dir_Export").
    QString MapSleutel() const;

    void done(int resultaat) override;

protected:
    void ModusInstellen() override;
    void Converteren() override;
    void Terugplaatsen() override;
    void SerieAfdrukken() override;
    bool OpenBestandStap(const QString& bestand, int soort) override;

private:
    // The selected rows that are not switched off and of the kind.
    QStringList KiesRijen(int soort) const;
    QString StartMap() const;
    bool m_ingesteld = false;
};
