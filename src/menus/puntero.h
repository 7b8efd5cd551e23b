// The menus' pointer: the mouse, or the first gamepad's focus on one of the current scene's
// buttons. The D-pad moves the focus, the focused button is pointed at by its centre (so it is
// drawn exactly as the mouse hover draws it) and the south button (A) is the left mouse button.
// With no gamepad, or once the mouse moves, everything is the mouse's, exactly.
#pragma once

#include <span>

#include "raylib.h"

#include "base/estado_menus.h"

enum class EscenaMenu { Titulo = 1, Seleccion, Pausa, PanelVolumen, PanelTeclas, CambioTeclas };

// Once at the start of each menu frame, with the centres of that scene's buttons in the order the
// D-pad goes through them (right or down: the next one; left or up: the one before).
void enfocarConMando(EstadoMenus& menus, EscenaMenu escena, std::span<const Vector2> botones);
Vector2 posicionPuntero(const EstadoMenus& menus);
bool punteroPulsado(const EstadoMenus& menus); // the left button (or A on a focus) pressed now
bool punteroAbajo(const EstadoMenus& menus);   // the left button (or A on a focus) held
// The east button (B): ESC in the pause. Start: pause and resume.
bool mandoAtras();
bool mandoInicio();
