#pragma once

// "Opslaggebieden Zendvalk": the six folders through which the program and
// the electronic communication module exchange files, whether each is stored
// for all users (in the central network settings file) or only locally, and
// whether the module may be started from this program. The rules live in
// bapiopslaggebieden.h; the settings writers in filing/rvxmappen.h.

#include "shell/bapiopslaggebieden.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmBapiOpslaggebieden : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBapiOpslaggebieden(QWidget* eigenaar = nullptr);

    void SetStartRVX(bool aan);
    bool GetStartRVX() const;

    struct TRij {
        QLabel* Kop = nullptr;
        QLabel* Map = nullptr;
        QPushButton* Wijzigen = nullptr;
        QCheckBox* AlleGebruikers = nullptr;
        QLabel* Waarschuwing = nullptr;
    };
    std::array<TRij, kBapiRijen> Rijen;
    QCheckBox* cbxUitDir = nullptr;
    QCheckBox* cbxWebDir = nullptr;
    QCheckBox* cbxRVXlocal = nullptr;
    QCheckBox* cbxOpstarten = nullptr;
    QPushButton* btnZoekProg = nullptr;
    QPushButton* btnZoekData = nullptr;
    QLabel* LGeenRechten = nullptr;
    QLabel* LToelichting = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuleren = nullptr;

    // The folder chooser (caption, folder, default); tests replace it.
    std::function<bool(const QString& caption, QString& map, const QString& standaard)> MapKiezer;
    // The folder search (caption, file mask, module name); tests replace it.
    std::function<bool(const QString& caption, const QString& masker, const QString& naam, QString& map)> MapZoeker;

    const TBapiOpslaggebieden& Gebieden() const { return m_gebieden; }
    // "wijzigen..." of a row.
    void KiesMap(int rij);
    void ZetStaat();
    bool Gewijzigd() const { return m_gewijzigd; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Toon();
    void ToonRij(int rij);
    void ZetRij(int rij, const QString& waarde);
    void KiesRvxInstantie();
    void ZoekProgramma();
    void ZoekInstantie();
    void UitDirGewijzigd();
    void WebDirGewijzigd();
    bool Bewaar();

    TBapiOpslaggebieden m_gebieden;
    bool m_klaar = false;
    bool m_gewijzigd = false;
    bool m_netBestaat = false;
    bool m_netSchrijfbaar = false;
    bool m_getoond = false;
};

// Registers the window as the module's storage-areas dialog.
void RegistreerBapiOpslaggebieden();
