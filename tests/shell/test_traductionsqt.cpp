// Qt's own texts in French: the file dialog's type column names a folder
// "Dossier", a word Debian 12's Qt catalogue lacks; with Qt's catalogue
// installed, the dialog's buttons and labels are French too.

#include "mdiessai.h"

#include "shell/traductionsqt.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>

namespace {

/// The program's file dialog (not the platform's) on a folder.
void Preparer(QFileDialog& d, QFileDialog::AcceptMode mode)
{
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(mode);
    d.setViewMode(QFileDialog::Detail);
    d.show();
}

}  // namespace

TEST(TraductionsQt, LaColonneTypeNommeLesDossiersEnFrancais)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("Plans")));
    const TTraductionsQt traductions;
    QFileDialog dlg(nullptr, QString(), d.path());
    Preparer(dlg, QFileDialog::AcceptOpen);
    auto* modele = dlg.findChild<QFileSystemModel*>();
    ASSERT_NE(modele, nullptr);
    const auto type = [&](const QString& chemin) { return modele->index(chemin).siblingAtColumn(2).data().toString(); };
    const QString plans = d.filePath(QStringLiteral("Plans"));
    EXPECT_TRUE(Attendre([&] { return !type(plans).isEmpty(); })) << "the folder never showed";
    EXPECT_EQ(type(plans), QStringLiteral("Dossier"));
    // The root, at the top of the "Voir dans" list.
    EXPECT_TRUE(Attendre([&] { return !type(QStringLiteral("/")).isEmpty(); }));
    EXPECT_EQ(type(QStringLiteral("/")), QStringLiteral("Lecteur"));
}

TEST(TraductionsQt, LeCatalogueDeQtTraduitLeDialogue)
{
    const TTraductionsQt traductions;
    if (!traductions.CatalogueQt())
        GTEST_SKIP() << "Qt's French translations (qt6-translations-l10n) are not installed";
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    QFileDialog dlg(nullptr, QString(), d.path());
    Preparer(dlg, QFileDialog::AcceptSave);
    auto* boutons = dlg.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(boutons, nullptr);
    ASSERT_NE(boutons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    ASSERT_NE(boutons->button(QDialogButtonBox::Save), nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Enregistrer"));
    auto* voir = dlg.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(voir, nullptr);
    EXPECT_EQ(voir->text(), QStringLiteral("Voir dans :"));
    auto* modele = dlg.findChild<QFileSystemModel*>();
    ASSERT_NE(modele, nullptr);
    EXPECT_EQ(modele->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
}
