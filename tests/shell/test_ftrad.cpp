#include "shell/ftrad.h"

#include "foundation/ui/servicesshell.h"
#include "support/etatprogramme.h"

#include <gtest/gtest.h>

using TraductionTest = TEtatProgrammeTest;

// Only French exists: the form makes it active and refuses the others.
TEST_F(TraductionTest, OnlyFrenchIsActive)
{
    DefinirLangueActive(3);
    {
        TFTrad trad;
        EXPECT_EQ(FTrad, &trad);
        EXPECT_EQ(LangueActive(), 1);
        EXPECT_FALSE(trad.ActiverLangue(2));
        EXPECT_EQ(LangueActive(), 1);
        EXPECT_TRUE(trad.ActiverLangue(1));
    }
    EXPECT_EQ(FTrad, nullptr);
}

// The form's folder chooser is the program's: a cancelled choice gives back
// the initial folder as it was written.
TEST_F(TraductionTest, CancellingTheFolderChooserKeepsTheInitialFolder)
{
    TGardeService<QString(QWidget*, const QString&, const QString&)> choix(
        ServiceChoisisseurDossier(), [](QWidget*, const QString& caption, const QString& depart) {
            EXPECT_EQ(caption, u"Rechercher un dossier");
            EXPECT_EQ(depart, u"/Srv/CAO/");
            return QString();
        });
    TFTrad trad;
    TModalResult resultat = mrOk;
    EXPECT_EQ(trad.SelectionnerDir(nullptr, QStringLiteral("/Srv/CAO/Plan.dv5"), QString(), resultat, false),
              u"/Srv/CAO/Plan.dv5");
    EXPECT_EQ(resultat, mrNone);
}
