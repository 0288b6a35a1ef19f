/* A weston module for the Wayland tests: one seat with a keyboard and a pointer. The headless
 * back end has no input devices, and without a seat a client can neither be given the keyboard
 * focus (the active window) nor hold or read the clipboard. Loaded with
 * weston --modules=<path of this module>. */
#include <libweston/libweston.h>

#include <stdlib.h>

/* Exported by libweston for its back ends, which declare them in a header it does not
 * install. */
struct xkb_keymap;
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor,
                      const char* name);
void weston_seat_release(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
int weston_seat_init_pointer(struct weston_seat* seat);

struct test_seat {
    struct weston_seat seat;
    struct wl_listener compositor_destroyed;
};

static void release_seat(struct wl_listener* listener, void* data) {
    (void)data;
    struct test_seat* test = wl_container_of(listener, test, compositor_destroyed);
    weston_seat_release(&test->seat);
    free(test);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    struct test_seat* test = calloc(1, sizeof *test);
    if (test == NULL) {
        return -1;
    }
    weston_seat_init(&test->seat, compositor, "lumetta-test");
    /* The keyboard takes the compositor's keymap (the default "us" layout). */
    if (weston_seat_init_pointer(&test->seat) < 0 ||
        weston_seat_init_keyboard(&test->seat, NULL) < 0) {
        weston_seat_release(&test->seat);
        free(test);
        return -1;
    }
    if (!weston_compositor_add_destroy_listener_once(compositor, &test->compositor_destroyed,
                                                     release_seat)) {
        weston_seat_release(&test->seat);
        free(test);
        return -1;
    }
    /* The test waits for this line: weston listens before it loads its modules. */
    weston_log("lumetta test seat ready\n");
    return 0;
}
