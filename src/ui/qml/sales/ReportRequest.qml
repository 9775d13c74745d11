pragma Singleton
import QtQml

// "Salvar relatório em PDF…" asked for from a card's menu, far below the page that writes it.
QtObject {
    signal requested()
}
