#pragma once

#include <QString>
#include <array>
#include <memory>

class TSchema;

/// The undo stack of an editor window: whole copies of the document taken
/// before each change, newest first, each with its label ("Annuler: " and the
/// operation's name). It keeps up to NbNiveau + 1 copies and owns them.
class TAnnuler
{
public:
    /// An empty stack of the given depth (a depth outside 5..15 gives 5).
    explicit TAnnuler(int ANbNiveau);
    ~TAnnuler();
    TAnnuler(const TAnnuler&) = delete;
    TAnnuler& operator=(const TAnnuler&) = delete;

    static constexpr int NbSlots = 16;

    int NbNiveau() const { return FNbNiveau; }
    /// A value outside 5..15 gives 5.
    void SetNbNiveau(int ANbNiveau);
    /// Pushes a copy with its operation's name; the oldest copy beyond the
    /// depth is freed.
    void SauverActuel(std::unique_ptr<TSchema> AOb, const QString& AOp);
    /// Slot 0 holds a copy.
    bool Valide() const;
    /// The label of slot 0 ("Annuler: " + name); empty without a copy.
    QString Legende() const;
    /// Hands the newest copy to the caller and drops its slot.
    std::unique_ptr<TSchema> Annuler();
    /// Frees the newest copy and drops its slot.
    void AnnulerDernier();
    /// The copy of a slot (null when empty or outside 0..15).
    const TSchema* Copie(int ASlot) const;

private:
    struct T1Annuler
    {
        std::unique_ptr<TSchema> Ob;
        QString Op;
    };
    int FNbNiveau = 5;
    std::array<T1Annuler, NbSlots> Old;
};
