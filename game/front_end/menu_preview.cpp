/*
 * Keeps one menu open, using a table that pairs each menu's name with a function that creates it.
 * make_menu_preview() finds the entry, _ready() waits for card art where the entry needs it, and
 * open() then creates the menu in a holder node of its own. When the menu is dismissed, the holder
 * is queued for freeing and open() runs again.
 */
#include "game/front_end/menu_preview.h"

#include <functional>
#include <utility>

#include "game/catalogue/card_art.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/credits.h"
#include "game/front_end/customisation_menu.h"
#include "game/front_end/settings_pop_over.h"
#include "game/services.h"
#include "game/widgets/background_scene.h"

namespace game {

namespace {

using Closed = std::function<void()>;
using Opener = std::function<void(engine::Node& host, Services& services, Closed closed)>;

struct PreviewEntry {
    std::string name;
    Opener open;
    // The menu shows card art, which is loaded first.
    bool needs_card_art = false;
};

// Menu must be constructible from a Services& and have a `dismissed` signal. The type is fixed
// here, so the table can hold different menus as one function type.
template <typename Menu>
Opener opener() {
    return [](engine::Node& host, Services& services, Closed closed) {
        auto* menu = host.make_child<Menu>(services);
        menu->dismissed.connect(std::move(closed), menu);
    };
}

const std::vector<PreviewEntry>& entries() {
    // Built once and kept until the program ends, which lets MenuPreview hold a plain reference to
    // its entry.
    static const std::vector<PreviewEntry> list = {
        {"settings", opener<SettingsPopOver>()},
        {"collection", opener<CollectionScene>(), true},
        {"customisation", opener<CustomisationMenu>()},
        {"credits", opener<Credits>()},
    };
    return list;
}

// Opens the menu, and again each time it closes.
class MenuPreview : public engine::Node {
  public:
    MenuPreview(const PreviewEntry& entry, Services& services)
        : engine::Node("MenuPreview"), entry_(entry), services_(services) {
        auto* mat = make_child<BackgroundScene>(false);
        mat->set_current_floor("tavern");
    }

    void _ready() override {
        CardArt* art = services_.card_art();
        if (entry_.needs_card_art && art != nullptr && !art->is_loaded()) {
            // Connected before the load starts, so a load that completes at once is still heard.
            art->loading_completed.connect([this] { open(); }, this);
            art->load_art_into_arrays();
            return;
        }
        open();
    }

  private:
    void open() {
        auto* holder = make_child<engine::Node>("MenuHolder");
        const engine::ObjectId id = holder->get_instance_id();
        // The holder is caught by id, not by pointer, so one that is already gone is passed over.
        // It is queued for freeing because this runs inside a signal of the menu it holds.
        entry_.open(*holder, services_, [this, id] {
            if (auto* old = engine::object_from_id_as<engine::Node>(id)) old->queue_free();
            open();
        });
    }

    const PreviewEntry& entry_;
    Services& services_;
};

}  // namespace

const std::vector<std::string>& menu_preview_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const PreviewEntry& e : entries())
            out.push_back(e.name);
        return out;
    }();
    return names;
}

std::unique_ptr<engine::Node> make_menu_preview(std::string_view menu, Services& services) {
    for (const PreviewEntry& e : entries())
        if (e.name == menu) return std::make_unique<MenuPreview>(e, services);
    return nullptr;
}

}  // namespace game
