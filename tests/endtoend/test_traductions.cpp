// Qt's own texts in the running program: its file dialog speaks French
// through the translators the program installs as it starts, its own words
// (which Debian 12's Qt catalogue lacks) and Qt's French catalogue.

#include "programme.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace e2e;

TEST_F(ProgrammeTest, LeDialogueOuvrirParleFrancais)
{
    const QString dossier = NouveauDossier(QStringLiteral("traductions"));
    ASSERT_TRUE(QDir(dossier).mkdir(QStringLiteral("Plans")));
    const QString plans = dossier + QStringLiteral("/Plans");
    QString type;
    QString annuler;
    QString voir;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        // The folder typed into the name field: the dialog goes there.
        ChoisirFichier(d, dossier);
        auto* modele = d.findChild<QFileSystemModel*>();
        ASSERT_NE(modele, nullptr);
        const auto colonneType = [&] { return modele->index(plans).siblingAtColumn(2).data().toString(); };
        EXPECT_TRUE(Attendre([&] { return !colonneType().isEmpty(); })) << "the folder never showed";
        type = colonneType();
        if (auto* boutons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            if (QPushButton* b = boutons->button(QDialogButtonBox::Cancel))
                annuler = b->text();
        if (auto* l = d.findChild<QLabel*>(QStringLiteral("lookInLabel")))
            voir = l->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << "no file dialog";
    // The program's own word for a folder.
    EXPECT_EQ(type, QStringLiteral("Dossier"));
    // Qt's catalogue, which the program loads (qt6-translations-l10n).
    EXPECT_EQ(annuler, QStringLiteral("Annuler"));
    EXPECT_EQ(voir, QStringLiteral("Voir dans :"));
}

}  // namespace
