/*
 * Tests TService, a slot holding a replaceable function with an optional default. TGardeService
 * installs a function for one scope and puts back what it found. Installer swaps the function and
 * returns the one it replaced; an empty function brings back the default, and Disponible says
 * whether any function is set. Guards nest, each restoring on destruction in reverse order.
 * MemoriserServices snapshots services and returns a function that restores them. TEtatProgramme
 * does the same for global options, error counts and the clock, and clears the journal.
 */
#include "foundation/dates.h"
#include "foundation/service.h"
#include "support/etatprogramme.h"

#include <gtest/gtest.h>

TEST(Service, InstallerRemplacerEtRestaurer)
{
    TService<int(int)> service([](int x) { return x + 1; });
    EXPECT_TRUE(service.Disponible());
    EXPECT_EQ(service.Appeler(1), 2);

    // The replaced function is the default x + 1, so ancienne(3) gives 4.
    auto ancienne = service.Installer([](int x) { return x * 10; });
    EXPECT_EQ(service.Appeler(3), 30);
    EXPECT_EQ(ancienne(3), 4);  // the previous one is handed back
    service.Installer({});      // an empty function brings the default back
    EXPECT_EQ(service.Appeler(3), 4);

    {
        // The guard installs -x now and reinstalls the default when this scope closes.
        TGardeService exterieure(service, [](int x) { return -x; });
        EXPECT_EQ(service.Appeler(5), -5);
        {
            TGardeService interieure(service, [](int) { return 0; });
            EXPECT_EQ(service.Appeler(5), 0);
            // Remplacer changes the guarded function but not what the guard will restore, so -5
            // comes back after the scope.
            interieure.Remplacer([](int) { return 7; });
            EXPECT_EQ(service.Appeler(5), 7);
        }
        EXPECT_EQ(service.Appeler(5), -5);  // each guard gives back what it found
        {
            // Given no function, the guard only remembers; the 99 installed inside is undone at
            // scope end.
            TGardeService<int(int)> memoire(service);
            service.Installer([](int) { return 99; });
        }
        EXPECT_EQ(service.Appeler(5), -5);
    }
    // The outer guard restored the default, so 5 + 1 = 6.
    EXPECT_EQ(service.Appeler(5), 6);
}

TEST(Service, SansDefaut)
{
    // With no default the service stays unavailable until something is installed.
    TService<void(int&)> service;
    EXPECT_FALSE(service.Disponible());
    {
        TGardeService garde(service, [](int& x) { ++x; });
        ASSERT_TRUE(service.Disponible());
        int x = 1;
        service.Appeler(x);  // references pass through
        EXPECT_EQ(x, 2);
    }
    EXPECT_FALSE(service.Disponible());
}

TEST(Service, MemoriserServicesRemetToutEnPlace)
{
    TService<int()> existant([] { return 1; });
    existant.Installer([] { return 2; });
    // Snapshot taken while existant holds the function returning 2.
    const std::function<void()> restaurer = MemoriserServices();
    existant.Installer([] { return 3; });
    ServiceHorloge().Installer([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); });
    TService<int()> nouveau([] { return 4; });
    nouveau.Installer([] { return 5; });
    restaurer();
    EXPECT_EQ(existant.Appeler(), 2);  // as it was when remembered
    EXPECT_EQ(nouveau.Appeler(), 4);   // created since: its default
    // The clock set to the year 2000 is undone by restaurer.
    EXPECT_NE(MaintenantProgramme().date().year(), 2000);
}

TEST(EtatProgramme, RemetEnPlaceCeQuUnTestAChange)
{
    // Copies taken before TEtatProgramme, to compare against after it is destroyed.
    const TOption options = Options;
    const TOptionDossier dossiers = OptionDossier;
    // Written before etat exists; the check on an empty report below shows that constructing etat
    // clears it.
    Journal.Texte(QStringLiteral("avant"));
    {
        const TEtatProgramme etat;
        EXPECT_TRUE(Journal.HTML.isEmpty());  // each test starts with an empty report
        EXPECT_EQ(OptionVRE, TOptionVRE());
        Options.Couleur[0] = 0x123456;
        OptionDossier.FormatDate = QStringLiteral("yyyy");
        OptionVRE.Mode = 2;
        Erreur.Nombre.Fatale = 3;
        Journal.Texte(QStringLiteral("pendant"));
        ServiceHorloge().Installer([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); });
    }
    // Destroying etat brings each global back to its value at construction.
    EXPECT_EQ(Options, options);
    EXPECT_EQ(OptionDossier, dossiers);
    EXPECT_EQ(OptionVRE, TOptionVRE());
    EXPECT_EQ(Erreur.Nombre.Fatale, 0);
    EXPECT_NE(MaintenantProgramme().date().year(), 2000);
    EXPECT_TRUE(Journal.HTML.isEmpty());  // the report is cleared, not restored
}
