#pragma once

// "Nieuwe jaarstukken": the name of an enterprise and the name under which
// its new annual accounts are stored (a document name in database mode, a
// file name and storage folder otherwise). On OK the enterprise's link
// record points at the new annual accounts and its annual accounts carry
// the enterprise name.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TOnderneming;

class TdlgNieuweJaarstukken : public QDialog {
    Q_OBJECT
public:
    TdlgNieuweJaarstukken(TOnderneming& onderneming, QWidget* ouder = nullptr);

    QLineEdit* KgNaamOnd = nullptr;
    QLineEdit* kgNaamDocument = nullptr;
    QLabel* LOpslaggebied = nullptr;
    QLabel* LDirectory = nullptr;
    QPushButton* bbKiesDirectory = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

    QString Map() const { return m_map; }
    void ZetMap(const QString& map);
    void bbOkClick();
    void bbKiesDirectoryClick();

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    bool DatabaseModus() const;
    bool DocumentBestaat(const QString& naam) const;

    TOnderneming& m_onderneming;
    QString m_map;
};

// The characters a document name of annual accounts may hold: blank to "~"
// except those a file name cannot hold.
bool IsJaarstukNaamTeken(QChar teken);

// Registers the dialog as the new-annual-accounts dialog of the return.
void RegistreerNieuweJaarstukkenDialoog();
