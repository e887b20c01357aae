package org.inkdots.game;

import org.libsdl.app.SDLActivity;

// SDL's activity with the game's libraries: SDL_main in libmain.so starts the game.
public class InkdotsActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }
}
