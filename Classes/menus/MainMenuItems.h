#pragma once

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"

namespace kelvora {

class KLVMainScene;

/// A button of the menu's sheet, whose two frames have the keys `key`_nor and `key`_sel.
MenuItem* makeMenuButton(std::string_view key, Point position, MenuItem::Handler handler);

/// The main menu's fourteen buttons: where they stand in its two layouts, and how they move
/// between them. What they do is the menu's business.
class MainMenuItems : public Menu {
public:
    /// Builds the home layout, with the choice items waiting beside the window.
    explicit MainMenuItems(KLVMainScene& owner);

    void slideToHome();
    void slideToChoice();
    /// Slides the sound and music toggles out from under the settings item, or back.
    void slideToggles();
    /// A toggle shows its selected picture while its setting is off.
    void showSettings();
    /// The cart belongs to the home layout, and its badge counts the goods that wait in the shop.
    void showShopCart(int goodsCount);

    void setHomeEnabled(bool enable);
    void setChoiceEnabled(bool enable);
    MenuItem& getContact() const { return *contact; }

private:
    enum class Side { left, right };
    /// An item that slides, and its place while its layout is shown.
    struct Placed {
        MenuItem* item;
        Point place;
    };
    struct ChoiceItem : Placed {
        Side waitingSide;
        float getWaitingX() const;
    };

    void addShopCart(MenuItem::Handler handler);
    void hideToggles();

    bool isHomeLayout = true;
    Placed play{};
    std::vector<Placed> bottomItems;
    std::vector<ChoiceItem> choiceItems;
    MenuItem* settings = nullptr;
    Placed sound{};
    Placed music{};
    MenuItem* contact = nullptr;
    MenuItem* shopCart = nullptr;
    Sprite* goodsBadge = nullptr;
    BitmapLabel* goodsLabel = nullptr;
};

} // namespace kelvora
