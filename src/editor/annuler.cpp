/*
 * Keeps undo copies in a fixed array of 16 slots, newest in slot 0, using only slots 0 to
 * NbNiveau. Pushing shifts each used slot one place older, and undoing shifts them one place newer
 * and empties the last used slot.
 */
#include "editor/annuler.h"

#include "schematic/schema.h"

#include <utility>

TAnnuler::TAnnuler(int ANbNiveau)
{
    SetNbNiveau(ANbNiveau);
}

TAnnuler::~TAnnuler() = default;

void TAnnuler::SetNbNiveau(int ANbNiveau)
{
    // Slots above the new depth are emptied, so lowering the depth frees copies no longer
    // reachable; depth 5 keeps slots 0 to 5.
    FNbNiveau = (ANbNiveau < 5 || ANbNiveau > 15) ? 5 : ANbNiveau;
    for (int i = FNbNiveau + 1; i < NbSlots; ++i)
        Old[std::size_t(i)] = T1Annuler();
}

void TAnnuler::SauverActuel(std::unique_ptr<TSchema> AOb, const QString& AOp)
{
    for (int i = FNbNiveau; i > 0; --i)
        Old[std::size_t(i)] = std::move(Old[std::size_t(i - 1)]);
    Old[0] = T1Annuler{std::move(AOb), QStringLiteral("Annuler: ") + AOp};
}

bool TAnnuler::Valide() const
{
    return Old[0].Ob != nullptr;
}

QString TAnnuler::Legende() const
{
    return Valide() ? Old[0].Op : QString();
}

std::unique_ptr<TSchema> TAnnuler::Annuler()
{
    std::unique_ptr<TSchema> copie = std::move(Old[0].Ob);
    for (int i = 0; i < FNbNiveau; ++i)
        Old[std::size_t(i)] = std::move(Old[std::size_t(i + 1)]);
    Old[std::size_t(FNbNiveau)] = T1Annuler();
    return copie;
}

void TAnnuler::AnnulerDernier()
{
    Annuler();
}

const TSchema* TAnnuler::Copie(int ASlot) const
{
    if (ASlot < 0 || ASlot >= NbSlots)
        return nullptr;
    return Old[std::size_t(ASlot)].Ob.get();
}
