/*
 * Tests editor services that do their default work unless a function is installed through their
 * TService. MessageNbNiveauAnnulation shows an information message, which TEnregistreurMessages
 * records while it is alive. Dlg100 returns nullptr until a factory is installed through
 * ServiceDlg100.
 */
#include "foundation/servicesediteur04.h"
#include "support/enregistreurmessages.h"

#include <gtest/gtest.h>

TEST(ServicesEditeur, MessageNbNiveauAnnulation)
{
    {
        TEnregistreurMessages m;
        MessageNbNiveauAnnulation();
        ASSERT_EQ(m.Messages.size(), 1u);
        EXPECT_EQ(m.Messages[0].Kind, mtInformation);
        EXPECT_TRUE(m.Messages[0].Texte.contains(QStringLiteral("niveaux d'annulation")));
    }
    int appels = 0;
    TEnregistreurMessages m;
    {
        // The guard replaces the message with a counter, so nothing is recorded while it lives.
        TGardeService message(ServiceMessageNbNiveauAnnulation(), [&] { ++appels; });
        MessageNbNiveauAnnulation();
        EXPECT_EQ(appels, 1);
        EXPECT_TRUE(m.Messages.empty());
    }
    // Once the guard is gone the default message is shown again.
    MessageNbNiveauAnnulation();
    EXPECT_EQ(m.Messages.size(), 1u);
}

TEST(ServicesEditeur, Dlg100)
{
    class TDlgEssai : public IDlg100
    {
    public:
        void SetOption(const TOptionDlg100& o) override { Option = o; }
        void SetIndiceBouton(int i) override { IndiceBouton = i; }
        // Only index 1 asks CaptionDlg100 for the caption of the current button, here 11.
        void SetCaption(int index) override { Caption = index == 1 ? CaptionDlg100(IndiceBouton) : QString(); }
        int ShowModal() override { return 1; }
        QString DossierSymbole() const override { return QStringLiteral("Passifs"); }
        QString FichierSymbole() const override { return QStringLiteral("R.xsy"); }
        QString Abreviation() const override { return QStringLiteral("R"); }
        // Both options start true, so SetOption({}) visibly turns PlacerSymbole to false.
        TOptionDlg100 Option{true, true};
        int IndiceBouton = 0;
        QString Caption;
    } dlg;

    // With no factory installed the service gives no dialog.
    EXPECT_EQ(Dlg100(), nullptr);
    {
        TGardeService installe(ServiceDlg100(), [&]() -> IDlg100* { return &dlg; });
        IDlg100* d = Dlg100();
        ASSERT_EQ(d, &dlg);
        d->SetOption({});
        d->SetIndiceBouton(11);
        d->SetCaption(1);
        EXPECT_FALSE(dlg.Option.PlacerSymbole);
        EXPECT_EQ(dlg.Caption, QStringLiteral("Sélectionner un symbole - Bouton n°11"));
        EXPECT_EQ(d->ShowModal(), 1);
    }
    EXPECT_EQ(Dlg100(), nullptr);
}
