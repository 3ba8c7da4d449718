#pragma once
#include "cardfile/cardkind.h"
#include "platform/controls.h"

#include <QGroupBox>
#include <QString>
#include <QWidget>

// The main menu: ten frames, each with a caption, a picture that is the command, and a description.
class frmMenu : public QWidget {
    Q_OBJECT
public:
    frmMenu();

    kvr::ImageControl* imgAdventure;
    kvr::ImageControl* imgCharacter;
    kvr::ImageControl* imgAlternateEnding;
    kvr::ImageControl* imgPlayingPiece;
    kvr::ImageControl* imgCounters;
    kvr::ImageControl* imgSmallCardBack;
    kvr::ImageControl* imgLargeCardBack;
    kvr::ImageControl* imgGame;
    kvr::ImageControl* imgOnlineHelp;
    kvr::ImageControl* imgOpen;
    kvr::Label* lblAdventure;

    // The maker's web page, opened with the desktop's default browser.
    static QString webAddress();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void imgAdventure_Click();
    void imgSmallCardBack_Click();
    void imgOnlineHelp_Click();
    void imgOpen_Click();

private:
    void showEditor(kvr::CardKind kind);
    kvr::ImageControl* addEntry(int column, int row, const QString& caption, const QString& description,
                                const char* pictureName, const QString& art, kvr::Label** descriptionLabel = nullptr);
};
