/*
 * Turns queued save notices into one framed text that disappears after a fixed time. A signal from
 * the queue, or the node becoming ready, leads to take_notices, which drains the queue, rebuilds
 * the text and restarts the timer; the timeout leads to hide_notice. The frame is a child of the
 * label, so placing, showing and hiding the label covers both, and the frame's size follows the
 * label's resized signal.
 */
#include "game/shell/save_notice.h"

#include "engine/core/scene_tree.h"
#include "engine/render/nine_patch.h"
#include "engine/render/rich_label.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/navigation_assets.h"
#include "game/shell/save_problems.h"

namespace game {

SaveNotice::SaveNotice(SaveProblems& problems, const engine::Translation& translation)
    : engine::Node("SaveNotice"), problems_(problems), translation_(translation) {
    set_pause_mode(engine::PauseMode::Process);
    auto label = std::make_unique<engine::RichLabel>("NoticeLabel");
    label->set_z_index(Z_INDEX);
    label->set_z_as_relative(false);
    label->set_fit_content_height(true);
    label->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    label->set_align(engine::HAlign::Center);
    label->set_size({WIDTH, 0});
    label->set_position({(SystemParameters::BASE_RESOLUTION.x - WIDTH) / 2, TOP});
    label->hide();
    auto frame = std::make_unique<engine::NinePatch>("NoticeFrame");
    frame->set_texture(engine::Texture::load_resource(navigation_assets::TOOLTIP_FRAME));
    const int m = navigation_assets::TOOLTIP_FRAME_MARGIN;
    frame->set_patch_margins(m, m, m, m);
    frame->set_z_index(-1);  // behind the text
    frame_ = label->add_child(std::move(frame));
    label_ = add_child(std::move(label));
    // Both node pointers are set by now, which fit_frame needs because it uses them unchecked.
    label_->resized.connect([this] { fit_frame(); }, this);
    problems_.notice_added.connect([this] { take_notices(); }, this);
    fit_frame();
}

SaveNotice::~SaveNotice() = default;

void SaveNotice::set_font(std::shared_ptr<const engine::BitmapFont> font) {
    label_->set_font(std::move(font));
}

void SaveNotice::_ready() {
    take_notices();
}

bool SaveNotice::is_shown() const {
    return label_->is_visible();
}

void SaveNotice::take_notices() {
    // Outside the tree there is no get_tree for the timer, so the notices stay queued until _ready
    // calls again.
    if (!is_inside_tree() || !problems_.has_notices()) return;
    for (const SaveProblems::Notice& notice : problems_.take_notices())
        shown_.push_back(engine::format_named(translation_.tr(notice.key), notice.values));
    std::string text;
    for (const std::string& line : shown_) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    label_->set_text(text);
    fit_frame();
    label_->show();
    // Without this the older timer would hide the newer text early: notices arriving at 0 and 4
    // seconds go together at 10, not at 6.
    if (timer_) timer_->cancel();
    // A failed save may be told over the pause menu, which must still see the notice go.
    timer_ = get_tree()->create_timer(NOTICE_SECONDS, /*process_while_paused=*/true);
    timer_->timeout.connect([this] { hide_notice(); }, this);
}

void SaveNotice::hide_notice() {
    label_->hide();
    shown_.clear();
    timer_.reset();
}

void SaveNotice::fit_frame() {
    const int m = navigation_assets::TOOLTIP_FRAME_MARGIN;
    const engine::Vector2 size = label_->get_size();
    // With a frame margin of 5 the inset is 4 + 3 = 7, so a 280 by 20 label gets a 294 by 34
    // frame.
    const double inset = (m - 1.0) + PADDING;
    frame_->set_position({-inset, -inset});
    frame_->set_size({size.x + 2 * inset, size.y + 2 * inset});
}

}  // namespace game
