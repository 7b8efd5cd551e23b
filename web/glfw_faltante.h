// Two GLFW entries raylib 6 calls that emscripten 3.1.6's own GLFW lacks; included ahead of
// raylib's sources so they are declared with their real types (glfw_faltante.c has them).
#pragma once

#include <GLFW/glfw3.h>

#ifndef GLFW_SCALE_TO_MONITOR
typedef void (*GLFWwindowcontentscalefun)(GLFWwindow*, float, float);
#endif
void glfwSetWindowAttrib(GLFWwindow* ventana, int atributo, int valor);
GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* ventana,
                                                            GLFWwindowcontentscalefun funcion);
