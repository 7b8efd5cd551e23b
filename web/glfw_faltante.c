// Two GLFW entries raylib 6 calls that emscripten 3.1.6's own GLFW does not have. Neither means
// anything for a canvas (it has no resizable frame and no content scale of its own), so both do
// nothing.
#include "glfw_faltante.h"

void glfwSetWindowAttrib(GLFWwindow* ventana, int atributo, int valor) {
    (void)ventana;
    (void)atributo;
    (void)valor;
}

GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* ventana,
                                                            GLFWwindowcontentscalefun funcion) {
    (void)ventana;
    (void)funcion;
    return 0;
}
