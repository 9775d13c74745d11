import Wexo.Ui

Dashboard {}
