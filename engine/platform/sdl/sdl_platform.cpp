/*
 * Runs the game's window, input, picture and sound through SDL2. create brings SDL up step by step
 * and hands the finished Impl to the platform object, whose destruction releases the handles and
 * shuts SDL down. Each poll_events call drains SDL's queue, translates what the engine knows and
 * pushes it into the tree as input events. present stores the canvas size that the pointer mapping
 * in poll_events then uses, so mouse positions follow the last picture shown. Sound is queued from
 * pump_audio on the calling thread, with no audio callback.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/io/resources.h"
#include "engine/platform/canvas_fit.h"
#include "engine/render/image.h"

namespace engine {

namespace {

// Sound queued ahead of the device: enough to ride out a slow frame, little enough to stay
// in step with the picture. Past the upper bound the queue is dropped and refilled.
constexpr double kAudioLeadSeconds = 0.05;
// At 44100 Hz stereo float a second is 352800 bytes, so this bound is 88200 bytes.
constexpr double kAudioMaxQueuedSeconds = 0.25;

// Turns an SDL key into the engine's code, or 0 for a key the engine has no code for; poll_events
// drops those. Left and right Shift, Ctrl and Alt share one code, so the two sides cannot be told
// apart.
int translate_key(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return key::ESCAPE;
        case SDLK_TAB:
            return key::TAB;
        case SDLK_BACKSPACE:
            return key::BACKSPACE;
        case SDLK_RETURN:
            return key::ENTER;
        case SDLK_KP_ENTER:
            return key::KP_ENTER;
        case SDLK_LEFT:
            return key::LEFT;
        case SDLK_UP:
            return key::UP;
        case SDLK_RIGHT:
            return key::RIGHT;
        case SDLK_DOWN:
            return key::DOWN;
        case SDLK_SPACE:
            return key::SPACE;
        case SDLK_DELETE:
            return key::DELETE;
        case SDLK_HOME:
            return key::HOME;
        case SDLK_END:
            return key::END;
        case SDLK_PAGEUP:
            return key::PAGE_UP;
        case SDLK_PAGEDOWN:
            return key::PAGE_DOWN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return key::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return key::CTRL;
        case SDLK_LALT:
        case SDLK_RALT:
            return key::ALT;
        default:
            break;
    }
    // The offset carries over, F5 being F1 + 4, so the engine's function key codes must run in
    // sequence as SDL's do.
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + (k - SDLK_F1);
    // Printable ASCII keeps its own value, with letters in lower case. Space and Delete, at the
    // two ends of this range, were already handled in the switch.
    if (k > 0x20 && k < 0x7f) return (k >= 'A' && k <= 'Z') ? k - 'A' + 'a' : k;
    return 0;
}

// Returns false and leaves *out untouched for a button outside the table, such as a paddle or
// touchpad; the caller must then not read *out.
bool translate_pad_button(Uint8 b, PadButton* out) {
    static const std::map<int, PadButton> table = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    auto it = table.find(b);
    if (it == table.end()) return false;
    *out = it->second;
    return true;
}

// As with the buttons, *out is set only when the result is true.
bool translate_pad_axis(Uint8 a, PadAxis* out) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            *out = PadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            *out = PadAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            *out = PadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            *out = PadAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            *out = PadAxis::TriggerLeft;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            *out = PadAxis::TriggerRight;
            return true;
        default:
            return false;
    }
}

// SDL's axis range is -32768..32767; both ends read as full deflection.
double axis_value(Sint16 v) {
    // -32768 / 32767 is slightly below -1, so the clamp brings it back to exactly -1.0; 32767
    // gives exactly 1.0.
    return std::clamp(static_cast<double>(v) / 32767.0, -1.0, 1.0);
}

}  // namespace

// Owns every SDL handle of the platform. A null or zero handle means "not created", which lets the
// destructor clean up after a start that stopped halfway.
struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_w = 0;
    int texture_h = 0;
    SDL_Cursor* cursor = nullptr;
    // A starting value that an ordinary revision count does not reach, so the first pointer state
    // is applied rather than taken as unchanged.
    uint64_t pointer_revision = UINT64_MAX;
    // 0 is SDL's value for "no device"; the sound code tests for it.
    SDL_AudioDeviceID audio = 0;
    std::vector<float> audio_buffer;
    // Open controllers by joystick instance id, the same id that button, axis and removal events
    // carry.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // The canvas size of the last frame, for mapping the pointer.
    int canvas_w = 640;
    // These defaults serve pointer events that arrive before the first present.
    int canvas_h = 360;

    // Dependents go before what they depend on: the texture before its renderer, the renderer
    // before its window, and SDL_Quit last, since the calls above it need SDL still running.
    ~Impl() {
        for (auto& [id, pad] : pads)
            SDL_GameControllerClose(pad);
        if (audio) SDL_CloseAudioDevice(audio);
        if (cursor) SDL_FreeCursor(cursor);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Maps a point in window coordinates, the units of SDL's mouse events, to canvas pixels. The
    // window size is asked for each time, so a resize takes effect at once.
    Vector2 to_canvas(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return window_to_canvas(Vector2(x, y), w, h, canvas_w, canvas_h);
    }
    // Window units per canvas pixel, used to shrink relative mouse motion: at scale 2, a move of
    // 10 window units is 5 canvas pixels.
    double canvas_scale() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return fit_canvas(w, h, canvas_w, canvas_h).scale;
    }
};

std::unique_ptr<SdlPlatform> SdlPlatform::create(const SdlPlatformOptions& options,
                                                 std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<SdlPlatform> {
        const std::string message = what + ": " + SDL_GetError();
        if (error) *error = message;
        SDL_Quit();
        return nullptr;
    };
    // SDL reads this hint when a texture is created, so it must be set before present makes one.
    // Nearest sampling keeps enlarged canvas pixels sharp instead of blurred.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Audio is left out here and started separately below, so that a machine without sound can
    // still run the game.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return fail("SDL could not start");

    auto impl = std::make_unique<Impl>();
    // With ALLOW_HIGHDPI the renderer's output may have more pixels than the window has units.
    // Drawing therefore uses the output size, and mouse input the window size.
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.window_size.width,
                                    options.window_size.height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        impl.reset();
        return fail("the window could not open");
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Three attempts, each asking for less: an accelerated renderer with the chosen vsync, then
    // any renderer with that vsync, then any renderer at all. The last may therefore run without
    // vsync even when it was requested.
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, vsync);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (!impl->renderer) {
        impl.reset();
        return fail("no renderer for the window");
    }

    // Keys are read as keys; no text entry (and no input-method window) is wanted.
    SDL_StopTextInput();

    const std::string mappings = resource_path("controller_mappings.txt");
    // An empty path means there is no mapping file, which is not an error. A file that fails to
    // load is only logged, and SDL's built-in mappings remain. Loading happens here so that the
    // mappings are in place before poll_events opens a pad.
    if (!mappings.empty() && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
        print_error("controller mappings not loaded from " + mappings + ": " + SDL_GetError());

    if (options.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = AudioServer::kMixRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            // SDL_QueueAudio works only on a device opened without a callback.
            want.callback = nullptr;  // queued from the main thread
            SDL_AudioSpec have{};
            // Passing 0 for the allowed changes makes SDL convert to the hardware's format itself,
            // so the queue takes exactly the format in want and have need not be examined.
            impl->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (impl->audio) {
                // 0.05 s at 44100 Hz is 2205 frames, times 2 channels is 4410 floats. Truncating
                // before doubling keeps the count even, so left and right stay paired.
                const int lead = static_cast<int>(kAudioLeadSeconds * AudioServer::kMixRate) * 2;
                std::vector<float> silence(lead, 0.0f);
                SDL_QueueAudio(impl->audio, silence.data(),
                               static_cast<Uint32>(silence.size() * sizeof(float)));
                // SDL opens devices paused. Playback starts once the silence is queued, which
                // gives the first mixed frames time to arrive.
                SDL_PauseAudioDevice(impl->audio, 0);
            }
        }
        if (!impl->audio)
            print_error(std::string("no sound device, playing silent: ") + SDL_GetError());
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::has_audio_device() const {
    return impl_->audio != 0;
}

void SdlPlatform::poll_events(SceneTree& tree) {
    // May be null, so the pointer-left and pad notices check it; events pushed into the tree do
    // not depend on it.
    Input* input = Input::for_tree(&tree);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Only announces the request. The loop goes on with the remaining events, and the
                // window stays open until the platform is destroyed.
                close_requested.emit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE && input) input->pointer_left_window();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int code = translate_key(e.key.keysym.sym);
                if (code == 0) break;
                auto ev = std::make_unique<InputEventKey>();
                ev->keycode = code;
                ev->pressed = e.type == SDL_KEYDOWN;
                // Holding a key makes SDL send repeated key-down events; echo separates those from
                // the first press.
                ev->echo = e.key.repeat != 0;
                tree.push_input(std::move(ev));
                break;
            }
            case SDL_MOUSEMOTION: {
                // SDL also produces mouse events from touches, marked with this id. They are
                // skipped here and in the button and wheel cases, so that only a real mouse
                // counts.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                auto ev = std::make_unique<InputEventMouseMotion>();
                ev->position = impl_->to_canvas(e.motion.x, e.motion.y);
                // A movement has no origin, so it is divided by the scale alone, without the
                // letterbox offset that a position needs.
                ev->relative = Vector2(e.motion.xrel, e.motion.yrel) / impl_->canvas_scale();
                tree.push_input(std::move(ev));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                MouseButton b = MouseButton::None;
                if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
                if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
                if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
                // Buttons other than these three, such as the side buttons, push nothing.
                if (b == MouseButton::None) break;
                auto ev = std::make_unique<InputEventMouseButton>();
                ev->button = b;
                ev->pressed = e.type == SDL_MOUSEBUTTONDOWN;
                ev->position = impl_->to_canvas(e.button.x, e.button.y);
                tree.push_input(std::move(ev));
                break;
            }
            case SDL_MOUSEWHEEL: {
                // Purely sideways scrolling has y == 0 and is ignored.
                if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
                int x = 0, y = 0;
                // The wheel's position is taken from SDL's current mouse state, in window
                // coordinates, and mapped like any other pointer position.
                SDL_GetMouseState(&x, &y);
                const MouseButton b = e.wheel.y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
                // Each step of the wheel is a press and a release.
                for (bool pressed : {true, false}) {
                    auto ev = std::make_unique<InputEventMouseButton>();
                    ev->button = b;
                    ev->pressed = pressed;
                    ev->position = impl_->to_canvas(x, y);
                    tree.push_input(std::move(ev));
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // In this event, which is a device index, good only for opening the pad. The
                // lasting instance id has to be read from the opened controller.
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (!pad) break;
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening an already open pad returns the same controller with one more reference.
                // Closing it here gives back that extra reference, and the entry in pads keeps its
                // own.
                if (impl_->pads.count(id)) {
                    SDL_GameControllerClose(pad);
                    break;
                }
                impl_->pads[id] = pad;
                const char* name = SDL_GameControllerName(pad);
                // The name may be null, which would be invalid for a string, so an empty one
                // stands in.
                if (input) input->pad_connected(id, name ? name : "");
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                // Here which is the instance id, so it matches the key in pads directly. A pad
                // that was never opened is not found and is not reported.
                auto it = impl_->pads.find(e.cdevice.which);
                if (it == impl_->pads.end()) break;
                SDL_GameControllerClose(it->second);
                impl_->pads.erase(it);
                if (input) input->pad_disconnected(e.cdevice.which);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                PadButton b;
                if (!translate_pad_button(e.cbutton.button, &b)) break;
                auto ev = std::make_unique<InputEventPadButton>();
                ev->device = e.cbutton.which;
                ev->button = b;
                ev->pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
                tree.push_input(std::move(ev));
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                PadAxis a;
                if (!translate_pad_axis(e.caxis.axis, &a)) break;
                auto ev = std::make_unique<InputEventPadAxis>();
                ev->device = e.caxis.which;
                ev->axis = a;
                ev->value = axis_value(e.caxis.value);
                tree.push_input(std::move(ev));
                break;
            }
            default:
                break;
        }
    }
}

void SdlPlatform::present(const Image& canvas) {
    Impl& m = *impl_;
    // An empty canvas leaves the previous picture on screen and keeps the stored canvas size.
    if (canvas.empty()) return;
    // The texture is reused from frame to frame and made again only when the canvas changes size.
    // After a failed creation it is null, so the next call tries again.
    if (!m.texture || m.texture_w != canvas.width() || m.texture_h != canvas.height()) {
        if (m.texture) SDL_DestroyTexture(m.texture);
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STREAMING, canvas.width(), canvas.height());
        if (!m.texture) {
            print_error(std::string("no texture for the canvas: ") + SDL_GetError());
            return;
        }
        m.texture_w = canvas.width();
        m.texture_h = canvas.height();
    }
    m.canvas_w = canvas.width();
    m.canvas_h = canvas.height();
    // The pitch is the byte length of a row: 4 bytes per RGBA pixel with no padding, so the canvas
    // data must be tightly packed.
    SDL_UpdateTexture(m.texture, nullptr, canvas.data(), canvas.width() * 4);

    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(m.renderer, &out_w, &out_h);
    // Fitted to the output in real pixels, which on a high-density display is larger than the
    // window size.
    const CanvasFit fit = fit_canvas(out_w, out_h, canvas.width(), canvas.height());
    SDL_Rect dst{static_cast<int>(std::lround(fit.rect.position.x)),
                 static_cast<int>(std::lround(fit.rect.position.y)),
                 static_cast<int>(std::lround(fit.rect.size.x)),
                 static_cast<int>(std::lround(fit.rect.size.y))};
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    // Clears the whole output to black on every frame, which paints the letterbox bars that the
    // copied picture does not cover.
    SDL_RenderClear(m.renderer);
    SDL_RenderCopy(m.renderer, m.texture, nullptr, &dst);
    SDL_RenderPresent(m.renderer);
}

void SdlPlatform::apply_pointer(const PointerState& state) {
    Impl& m = *impl_;
    // Called every frame, so an unchanged revision costs nothing. Whoever alters the pointer state
    // must change its revision for the new look to show.
    if (state.revision == m.pointer_revision) return;
    // Stored before the cursor is built, so an image that fails is logged once and not tried again
    // until the revision changes.
    m.pointer_revision = state.revision;
    SDL_Cursor* next = nullptr;
    if (state.image && !state.image->empty()) {
        const Image& img = *state.image;
        // SDL copies the pixels into the cursor; the surface only borrows them meanwhile.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(img.data()), img.width(), img.height(), 32, img.width() * 4,
            SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            next = SDL_CreateColorCursor(surface, static_cast<int>(state.hotspot.x),
                                         static_cast<int>(state.hotspot.y));
            SDL_FreeSurface(surface);
        }
        if (!next) print_error(std::string("custom pointer not applied: ") + SDL_GetError());
    }
    // The new cursor is set before the old one is freed, so the cursor in use is never the one
    // being destroyed. Without a custom image, or when making it failed, the system's default is
    // used.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (m.cursor) SDL_FreeCursor(m.cursor);
    // Holds only a cursor made here or null. The default cursor belongs to SDL and must not end up
    // in this field.
    m.cursor = next;
    SDL_ShowCursor(state.system_visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::pump_audio() {
    Impl& m = *impl_;
    // The mix is taken from the server even when there is no device to play it.
    AudioServer::get().take_output(m.audio_buffer);
    if (!m.audio || m.audio_buffer.empty()) return;
    const Uint32 bytes_per_second = AudioServer::kMixRate * 2 * sizeof(float);
    // A queue this long means sound has fallen behind the picture. Dropping it costs an audible
    // jump but restores the timing; the new block is then queued as usual.
    if (SDL_GetQueuedAudioSize(m.audio) > kAudioMaxQueuedSeconds * bytes_per_second)
        SDL_ClearQueuedAudio(m.audio);
    SDL_QueueAudio(m.audio, m.audio_buffer.data(),
                   static_cast<Uint32>(m.audio_buffer.size() * sizeof(float)));
    m.audio_buffer.clear();
}

PixelSize SdlPlatform::get_window_size() const {
    PixelSize s;
    SDL_GetWindowSize(impl_->window, &s.width, &s.height);
    return s;
}

void SdlPlatform::set_window_size(PixelSize size) {
    SDL_SetWindowSize(impl_->window, size.width, size.height);
}

PixelPoint SdlPlatform::get_window_position() const {
    PixelPoint p;
    SDL_GetWindowPosition(impl_->window, &p.x, &p.y);
    return p;
}

void SdlPlatform::set_window_position(PixelPoint position) {
    SDL_SetWindowPosition(impl_->window, position.x, position.y);
}

void SdlPlatform::set_fullscreen(bool fullscreen) {
    // The desktop variant keeps the display's current mode and stretches the window over it, so no
    // mode switch takes place; 0 returns to a window.
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::is_fullscreen() const {
    // This flag contains the bit of plain SDL_WINDOW_FULLSCREEN too, so either kind of full screen
    // counts.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

PixelSize SdlPlatform::get_screen_size() const {
    SDL_DisplayMode mode{};
    // SDL returns a negative index on failure; the first display is then used. If its mode cannot
    // be read either, the window's own size stands in.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return get_window_size();
    return PixelSize{mode.w, mode.h};
}

double SdlPlatform::get_screen_scale_factor() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    SDL_GetRendererOutputSize(impl_->renderer, &dw, &dh);
    if (w <= 0) return 1.0;
    // Compares output pixels with window units: 2560 / 1280 gives 2.0, while 1600 / 1280 = 1.25
    // gives 1.0. From 1.5 upward the result is 2.0, never a fraction.
    return static_cast<double>(dw) / w >= 1.5 ? 2.0 : 1.0;
}

double SdlPlatform::get_refresh_rate() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    // SDL reports a rate of 0 when it is unknown. Falling back to 60 keeps the result above zero
    // for callers that divide by it.
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60.0;
    return mode.refresh_rate;
}

bool SdlPlatform::show_error_message(const std::string& title, const std::string& message) {
    // Naming the window makes the box belong to it; the call blocks until the box is closed.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    impl_->window) == 0;
}

bool SdlPlatform::show_error_message_without_window(const std::string& title,
                                                    const std::string& message) {
    // SDL allows this before SDL_Init; without a display it fails and says why.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

bool SdlPlatform::open_accepted_url(const std::string& url) {
    // Success means the system took the request, not that a page was actually shown.
    if (SDL_OpenURL(url.c_str()) != 0) {
        print_error(std::string("could not open the web page: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
